// A build-time tool, run by node: paints the web app's home-screen icons with
// the game's own art (the first pickaxe over a wooden block) and writes them
// as PNG files.  quarry-web-icons DIR  writes DIR/icon-192.png, DIR/icon-512.png
// and DIR/icon-maskable-512.png, the one a phone cuts to its own shape.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "media/art/sprites.h"

// Node's zlib and file system write the PNG: rows of filter byte 0 and RGBA.
EM_JS(int, quarry_write_png, (const char* path, const uint8_t* rgba, int width, int height), {
  var zlib = require('zlib'), fs = require('fs');
  var raw = Buffer.alloc((width * 4 + 1) * height);
  for (var y = 0; y < height; ++y) {
    raw[y * (width * 4 + 1)] = 0;
    Buffer.from(HEAPU8.buffer, rgba + y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
  }
  var table = [];
  for (var n = 0; n < 256; ++n) {
    var c = n;
    for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    table.push(c >>> 0);
  }
  function crc(buf) {
    var c = 0xFFFFFFFF;
    for (var i = 0; i < buf.length; ++i) c = table[(c ^ buf[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }
  function chunk(type, data) {
    var head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'ascii');
    var tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([ head.subarray(4), data ])), 0);
    return Buffer.concat([ head, data, tail ]);
  }
  var ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;  // bits per channel
  ihdr[9] = 6;  // RGBA
  var png = Buffer.concat([
    Buffer.from([ 137, 80, 78, 71, 13, 10, 26, 10 ]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw, {level : 9})), chunk('IEND', Buffer.alloc(0))
  ]);
  try {
    fs.writeFileSync(UTF8ToString(path), png);
    return 1;
  } catch (e) {
    console.error('quarry-web-icons: ' + e.message);
    return 0;
  }
});

namespace {

using quarry::art::Canvas;

// Painters draw to the size of the canvas they are given, so each icon is
// painted at its own size instead of being scaled.
Canvas Paint(const char* name, int size) {
  Canvas c(size, size);
  if (const quarry::art::SpriteInfo* info = quarry::art::FindSprite(name)) info->paint(c, info->variant);
  return c;
}

// The pickaxe over the block.
Canvas Mark(int size) {
  Canvas icon = Paint("block_wood", size);
  const Canvas pickaxe = Paint("pickaxe_0", size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) icon.Blend(x, y, pickaxe.At(x, y), 1.0f);
  return icon;
}

// Full bleed, the sky and hills of the day's background behind the mark,
// which keeps inside the middle circle every phone's mask leaves whole (a
// square of 0.56 of the side fits the circle of 0.8).
Canvas PaintMaskable(int size) {
  const quarry::art::SpriteInfo* sky = quarry::art::FindSprite("bg_day");
  const int tall = size * 16 / 9, top = tall * 3 / 10;
  Canvas scenery(size, tall, top, top + size);
  if (sky) sky->paint(scenery, sky->variant);
  Canvas icon(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) icon.Blend(x, y, scenery.At(x, top + y), 1.0f);
  const int side = size * 56 / 100, at = (size - side) / 2;
  const Canvas mark = Mark(side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) icon.Blend(at + x, at + y, mark.At(x, y), 1.0f);
  return icon;
}

bool Write(const std::string& dir, const char* name, const Canvas& icon) {
  const std::string path = dir + "/" + name;
  return quarry_write_png(path.c_str(), icon.Pixels().data(), icon.Width(), icon.Height()) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quarry-web-icons DIR\n");
    return 2;
  }
  if (!Write(argv[1], "icon-192.png", Mark(192)) || !Write(argv[1], "icon-512.png", Mark(512))) return 1;
  return Write(argv[1], "icon-maskable-512.png", PaintMaskable(512)) ? 0 : 1;
}
