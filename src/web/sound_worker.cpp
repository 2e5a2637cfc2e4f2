// The page's sound worker, a module of its own that a Web Worker runs:
// synthesises the music (half a second of work and more) away from the page's
// thread, so the game never stalls for it, and posts the samples back.
#include <emscripten/emscripten.h>

#include "media/sound/synth.h"

EM_JS(void, quarry_post_clip, (const int16_t* samples, int count, int rate), {
  var copy = new Int16Array(HEAP16.subarray(samples >> 1, (samples >> 1) + count));
  postMessage({samples : copy, rate : rate}, [copy.buffer]);
});

int main() {
  const quarry::sound::Pcm music = quarry::sound::Synthesize("music");
  quarry_post_clip(music.samples.data(), static_cast<int>(music.samples.size()), quarry::sound::kSampleRate);
  return 0;
}
