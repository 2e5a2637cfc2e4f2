// The page's side of the web front end, called from C++: drawing the frame's
// command list on the canvas (sprite bitmaps painted once, label pictures made
// by the browser's text and kept), Web Audio, local storage, vibration, and
// the pointer, keyboard and history events passed back to the game.
mergeInto(LibraryManager.library, {
  $QuarryPage: {
    canvas: null,
    ctx: null,
    typing: null,   // the hidden text box that brings up a phone's keyboard
    sprites: [],    // index -> {pixels, w, h, plain: canvas, tints: Map(rgb -> canvas)}
    labels: [],     // slot -> {mask, ring: canvases (white text, its outline or null), tints: Map(rgb -> canvas)}
    colours: null,  // 'rgb(...)' by 0xRRGGBB
    audio: null,    // the AudioContext, made on the first tap or key
    clips: [],      // id -> {data: Float32Array until the buffer is made, rate, buffer}
    tracks: null,   // source -> {clip, loop, music, paused, offset, startedAt, node}
    gains: null,    // {music, sound}: the GainNodes every clip plays through
    volumes: {music: 1, sound: 1},  // the player's volumes, kept until there is a context
    armed: false,                   // a history entry of ours stands, for the back gesture
    suspended: false,               // the game's sound waits while the bonus video plays
    cleared: false,                 // the canvas lost its picture since the game last asked
    wantTyping: false,
    insets: [0, 0, 0, 0],  // the safe area's, top right bottom left, in device pixels

    colour: function(r, g, b) {
      var key = (r << 16) | (g << 8) | b;
      var c = QuarryPage.colours.get(key);
      if (c === undefined) {
        c = 'rgb(' + r + ',' + g + ',' + b + ')';
        QuarryPage.colours.set(key, c);
      }
      return c;
    },

    // The sprite multiplied by a colour, as a texture's colour modulation
    // does; made once per colour.
    tinted: function(index, r, g, b) {
      var s = QuarryPage.sprites[index];
      if (!s) return null;
      if (r === 255 && g === 255 && b === 255) return s.plain;
      var key = (r << 16) | (g << 8) | b;
      var c = s.tints.get(key);
      if (c) return c;
      c = document.createElement('canvas');
      c.width = s.w;
      c.height = s.h;
      var g2 = c.getContext('2d');
      var img = g2.createImageData(s.w, s.h);
      var src = s.pixels, dst = img.data;
      for (var i = 0; i < src.length; i += 4) {
        dst[i] = src[i] * r / 255;
        dst[i + 1] = src[i + 1] * g / 255;
        dst[i + 2] = src[i + 2] * b / 255;
        dst[i + 3] = src[i + 3];
      }
      g2.putImageData(img, 0, 0);
      s.tints.set(key, c);
      return c;
    },

    // A big piece drawn unturned (the background, the middles of panels) is
    // resampled once to the size it is drawn at instead of in every frame.
    scaled: function(index, sx, sy, sw, sh, w, h, r, g, b) {
      var s = QuarryPage.sprites[index], tint = (r << 16) | (g << 8) | b;
      var list = s.scaled || (s.scaled = []);
      for (var k = 0; k < list.length; ++k) {
        var e = list[k];
        if (e.sx === sx && e.sy === sy && e.sw === sw && e.sh === sh && e.w === w && e.h === h && e.tint === tint) {
          return e.canvas;
        }
      }
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      // An opaque picture's copy says so, which lets it be copied, not blended.
      var g2 = c.getContext('2d', {alpha: !s.opaque});
      g2.imageSmoothingQuality = 'high';
      g2.drawImage(QuarryPage.tinted(index, r, g, b), sx, sy, sw, sh, 0, 0, w, h);
      if (list.length >= 8) list.shift();  // sizes change when the page does
      list.push({sx: sx, sy: sy, sw: sw, sh: sh, w: w, h: h, tint: tint, canvas: c});
      return c;
    },

    // A label's text (or, ring set, its outline) in a colour; made once per colour.
    labelIn: function(slot, ring, r, g, b) {
      var l = QuarryPage.labels[slot];
      if (!l) return null;
      var mask = ring ? l.ring : l.mask;
      if (!mask) return null;
      var key = ((r << 16) | (g << 8) | b) + (ring ? 0x1000000 : 0);
      var c = l.tints.get(key);
      if (c) return c;
      c = document.createElement('canvas');
      c.width = mask.width;
      c.height = mask.height;
      var g2 = c.getContext('2d');
      g2.fillStyle = QuarryPage.colour(r, g, b);
      g2.fillRect(0, 0, c.width, c.height);
      g2.globalCompositeOperation = 'destination-in';
      g2.drawImage(mask, 0, 0);
      l.tints.set(key, c);
      return c;
    },

    font: function(px, bold) { return (bold ? 'bold ' : '') + px + 'px "DejaVu Sans", Verdana, Arial, sans-serif'; },

    // The context that measures text for fitting, in the font last asked for.
    measurer: function(px, bold) {
      var P = QuarryPage, m = P.measure || (P.measure = document.createElement('canvas').getContext('2d'));
      if (P.measureFont !== px * 2 + bold) {
        m.font = P.font(px, bold);
        P.measureFont = px * 2 + bold;
      }
      return m;
    },

    resize: function() {
      var P = QuarryPage, c = P.canvas;
      var ratio = window.devicePixelRatio || 1;
      var w = Math.max(1, Math.round(c.clientWidth * ratio));
      var h = Math.max(1, Math.round(c.clientHeight * ratio));
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
        P.cleared = true;
      }
      P.readInsets();
    },

    // env(safe-area-inset-*) as the page's probe (#safe-area, padded by
    // them) has them; with viewport-fit=cover the canvas reaches under
    // notches and the home indicator, and the game keeps its bars clear.
    readInsets: function() {
      var P = QuarryPage, probe = document.getElementById('safe-area');
      if (!probe) return;
      var style = getComputedStyle(probe), ratio = window.devicePixelRatio || 1;
      var sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
      for (var i = 0; i < 4; ++i) P.insets[i] = (parseFloat(sides[i]) || 0) * ratio;
    },

    // The keys the game hears, as the character each one types: 27 Escape,
    // 8 Backspace, 13 Enter, 32 Space, the digits and the letters in upper
    // case; -1 for the rest.
    keyCode: function(e) {
      if (e.key === 'Escape') return 27;
      if (e.key === 'Backspace') return 8;
      if (e.key === 'Enter') return 13;
      if (e.key.length === 1 && /[ 0-9a-z]/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
      return -1;
    },

    // Output pixels of the canvas under a pointer event.
    at: function(e) {
      var c = QuarryPage.canvas, r = c.getBoundingClientRect();
      return [
        (e.clientX - r.left) * c.width / Math.max(1, r.width), (e.clientY - r.top) * c.height / Math.max(1, r.height)
      ];
    },

    // Browsers start sound only from a tap or a key; so does the history
    // entry that the back gesture pops.
    gesture: function() {
      var P = QuarryPage;
      if (!P.audio) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (Ctx) {
          try {
            P.audio = new Ctx();
          } catch (err) {
            P.audio = null;
          }
          if (P.audio) {
            P.gains = {music: P.audio.createGain(), sound: P.audio.createGain()};
            P.gains.music.connect(P.audio.destination);
            P.gains.sound.connect(P.audio.destination);
            P.gains.music.gain.value = P.volumes.music;
            P.gains.sound.gain.value = P.volumes.sound;
            window.quarryGains = P.gains;  // for the browser tests
          }
          if (P.audio && P.suspended) P.audio.suspend();
          if (P.audio)
            P.tracks.forEach(function(t) {
              if (!t.paused) P.begin(t);
            });
        }
      } else if (P.audio.state === 'suspended' && !P.suspended) {
        P.audio.resume();
      }
      if (!P.armed) {
        history.pushState({quarry: 'playing'}, '');
        P.armed = true;
      }
    },

    buffer: function(clip) {
      var P = QuarryPage;
      if (!clip.buffer) {
        clip.buffer = P.audio.createBuffer(1, clip.data.length, clip.rate);
        clip.buffer.getChannelData(0).set(clip.data);
        clip.data = null;  // the buffer holds the samples now
      }
      return clip.buffer;
    },

    begin: function(t) {
      var P = QuarryPage, clip = P.clips[t.clip];
      if (!P.audio || !clip || t.node) return;
      var node = P.audio.createBufferSource();
      node.buffer = P.buffer(clip);
      node.loop = t.loop;
      node.connect(t.music ? P.gains.music : P.gains.sound);
      var length = node.buffer.duration;
      var offset = t.loop ? t.offset % length : Math.min(t.offset, length);
      node.start(0, offset);
      t.startedAt = P.audio.currentTime - offset;
      t.node = node;
      node.onended = function() {
        if (t.node === node) t.node = null;
      };
    },

    halt: function(t) {
      if (!t.node) return;
      var node = t.node;
      t.node = null;
      try {
        node.stop();
      } catch (err) {
      }
    },

    clip: function(id, pcm, rate) {
      var P = QuarryPage, data = new Float32Array(pcm.length);
      for (var i = 0; i < pcm.length; ++i) data[i] = pcm[i] / 32768;
      P.clips[id] = {data: data, rate: rate, buffer: null};
      window.quarryClips = (window.quarryClips || 0) + 1;
      P.tracks.forEach(function(t) {
        if (t.clip === id && !t.paused) P.begin(t);
      });
    },

    // Draws a frame's commands on a context.
    draw: function(ctx, ptr, count) {
      var P = QuarryPage, f = HEAPF32, i = ptr >> 2, end = i + count;
      var deg = Math.PI / 180, img;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalCompositeOperation = 'source-over';
      while (i < end) {
        var op = f[i];
        if (op === 6) {  // clip: x y w h
          ctx.save();
          ctx.beginPath();
          ctx.rect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
          ctx.clip();
          i += 5;
        } else if (op === 7) {  // the end of the clip
          ctx.restore();
          i += 1;
        } else if (op === 1) {  // fill: x y w h r g b a
          ctx.globalAlpha = f[i + 8] / 255;
          ctx.fillStyle = P.colour(f[i + 5], f[i + 6], f[i + 7]);
          ctx.fillRect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
          i += 9;
        } else if (op === 2) {  // quad: x0 y0 .. x3 y3 r g b a
          ctx.globalAlpha = f[i + 12] / 255;
          ctx.fillStyle = P.colour(f[i + 9], f[i + 10], f[i + 11]);
          ctx.beginPath();
          ctx.moveTo(f[i + 1], f[i + 2]);
          ctx.lineTo(f[i + 3], f[i + 4]);
          ctx.lineTo(f[i + 5], f[i + 6]);
          ctx.lineTo(f[i + 7], f[i + 8]);
          ctx.closePath();
          ctx.fill();
          i += 13;
        } else {  // 3 image, 4 label, 5 its outline: id sx sy sw sh dx dy dw dh angle px py r g b a add
          var label = op >= 4;
          img = label ? P.labelIn(f[i + 1], op === 5, f[i + 13], f[i + 14], f[i + 15]) :
                        P.tinted(f[i + 1], f[i + 13], f[i + 14], f[i + 15]);
          if (img) {
            ctx.globalAlpha = f[i + 16] / 255;
            if (f[i + 17]) ctx.globalCompositeOperation = 'lighter';
            var sw = label ? img.width : f[i + 4], sh = label ? img.height : f[i + 5];
            var dx = f[i + 6], dy = f[i + 7], dw = f[i + 8], dh = f[i + 9], angle = f[i + 10];
            if (angle === 0 && !label && dw * dh > 40000) {
              // Whole pixels, edges rounded alike so that pieces still meet.
              var x0 = Math.round(dx), y0 = Math.round(dy), x1 = Math.round(dx + dw), y1 = Math.round(dy + dh);
              if (x1 > x0 && y1 > y0) {
                ctx.drawImage(
                    P.scaled(f[i + 1], f[i + 2], f[i + 3], sw, sh, x1 - x0, y1 - y0, f[i + 13], f[i + 14], f[i + 15]),
                    x0, y0);
              }
            } else if (angle === 0) {
              ctx.drawImage(img, f[i + 2], f[i + 3], sw, sh, dx, dy, dw, dh);
            } else {
              var px = f[i + 11], py = f[i + 12];
              ctx.setTransform(1, 0, 0, 1, dx + px, dy + py);
              ctx.rotate(angle * deg);
              ctx.drawImage(img, f[i + 2], f[i + 3], sw, sh, -px, -py, dw, dh);
              ctx.setTransform(1, 0, 0, 1, 0, 0);
            }
            if (f[i + 17]) ctx.globalCompositeOperation = 'source-over';
          }
          i += 18;
        }
      }
    },

    text: function(s) {
      var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
      stringToUTF8(s, p, n);
      Module['_quarry_text'](p);
      _free(p);
    },
  },

  quarry_page_init__deps: ['$QuarryPage'],
  quarry_page_init: function() {
    var P = QuarryPage;
    // Made here: the library's objects are written out as plain literals.
    P.colours = new Map();
    P.tracks = new Map();
    P.canvas = document.getElementById('canvas');
    P.ctx = P.canvas.getContext('2d', {alpha: false});
    P.ctx.imageSmoothingEnabled = true;
    P.resize();
    window.addEventListener('resize', P.resize);
    // Insets change without a resize too (a phone turned, an emulated notch):
    // the probe's content box follows them.
    var probe = document.getElementById('safe-area');
    if (probe && typeof ResizeObserver !== 'undefined') new ResizeObserver(P.readInsets).observe(probe);
    P.canvas.addEventListener('contextrestored', function() { QuarryPage.cleared = true; });

    // Every finger presses on its own, as in a phone game: two tapping the
    // block are two taps.
    var c = P.canvas, held = new Set();
    c.addEventListener('pointerdown', function(e) {
      e.preventDefault();
      // A mouse's press counts as a gesture; a touch counts once it ends.
      if (e.pointerType === 'mouse') P.gesture();
      if (held.has(e.pointerId) || (e.pointerType === 'mouse' && e.button !== 0)) return;
      held.add(e.pointerId);
      try {
        c.setPointerCapture(e.pointerId);
      } catch (err) {
      }
      var p = P.at(e);
      Module['_quarry_pointer'](0, p[0], p[1], e.pointerId);
    });
    c.addEventListener('pointerup', function(e) {
      e.preventDefault();
      // A touch's release, not its press, is what lets a page start sound,
      // add the history entry the back gesture pops, or bring up the keyboard.
      P.gesture();
      if (P.wantTyping && document.activeElement !== P.typing) P.typing.focus({preventScroll: true});
      if (!held.delete(e.pointerId)) return;
      var p = P.at(e);
      Module['_quarry_pointer'](1, p[0], p[1], e.pointerId);
    });
    c.addEventListener('pointercancel', function(e) {
      if (!held.delete(e.pointerId)) return;
      Module['_quarry_pointer'](3, -1, -1, e.pointerId);
    });
    c.addEventListener('pointermove', function(e) {
      if (e.pointerType !== 'mouse') return;
      var p = P.at(e);
      Module['_quarry_pointer'](2, p[0], p[1], e.pointerId);
    });
    // No page scroll, zoom (a double tap, a pinch), pull-to-refresh,
    // long-press menu or selection while playing.
    c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    c.addEventListener('touchstart', function(e) { e.preventDefault(); }, {passive: false});
    c.addEventListener('touchmove', function(e) { e.preventDefault(); }, {passive: false});
    c.addEventListener('dblclick', function(e) { e.preventDefault(); });
    document.addEventListener('gesturestart', function(e) { e.preventDefault(); });
    document.addEventListener('selectstart', function(e) {
      if (e.target !== P.typing) e.preventDefault();
    });

    // Escape is the back key; Space, Enter, S and the digits press the game's
    // buttons; letters are keys of the game. While a field has the focus,
    // keys edit it instead.
    var typing = P.typing = document.getElementById('typing');
    window.addEventListener('keydown', function(e) {
      // The page's own boxes (the saves' paste box) take their keys themselves.
      if (e.target && e.target.closest && e.target.closest('.quarry-box')) return;
      P.gesture();
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      var code = P.keyCode(e);
      // Characters reach a field through the text box's input event.
      if (e.target === typing && code !== 27 && code !== 8 && code !== 13) return;
      if (code < 0) return;
      e.preventDefault();
      if (!e.repeat) Module['_quarry_key'](code, 1);
    });
    window.addEventListener('keyup', function(e) {
      var code = P.keyCode(e);
      if (code >= 0) Module['_quarry_key'](code, 0);
    });
    typing.addEventListener('input', function() {
      if (typing.value !== '') P.text(typing.value);
      typing.value = '';
    });

    window.addEventListener('popstate', function() {
      P.armed = false;
      Module['_quarry_back']();
    });
    window.addEventListener('pagehide', function() { Module['_quarry_flush'](); });
  },

  quarry_page_focus__deps: ['$QuarryPage'],
  quarry_page_focus: function(on) {
    var t = QuarryPage.typing;
    if (!t) return;
    QuarryPage.wantTyping = !!on;
    if (on) {
      t.value = '';
      t.focus({preventScroll: true});
    } else {
      t.blur();
    }
  },

  quarry_page_first_frame: function() {
    // From the start of the navigation, which is where the page's clock starts.
    if (window.quarryFirstFrameMs === undefined) window.quarryFirstFrameMs = performance.now();
    window.dispatchEvent(new Event('quarry-first-frame'));
  },

  // The developer keys (K, M, L, A) are for developers: the page's address
  // asks for them with ?developer.
  quarry_page_developer: function() {
    try {
      return new URLSearchParams(window.location.search).has('developer') ? 1 : 0;
    } catch (err) {
      return 0;
    }
  },

  quarry_page_css_width__deps: ['$QuarryPage'],
  quarry_page_css_width: function() { return QuarryPage.canvas.getBoundingClientRect().width; },

  quarry_page_inset__deps: ['$QuarryPage'],
  quarry_page_inset: function(side) { return QuarryPage.insets[side] || 0; },

  // The page's own script holds its notices while the bonus video shows.
  quarry_page_video: function(showing) {
    window.quarryVideoShowing = !!showing;
    window.dispatchEvent(new Event('quarry-video'));
  },

  quarry_sprite_make__deps: ['$QuarryPage'],
  quarry_sprite_make: function(index, ptr, w, h) {
    var pixels = new Uint8ClampedArray(HEAPU8.subarray(ptr, ptr + w * h * 4));
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    c.getContext('2d').putImageData(new ImageData(pixels, w, h), 0, 0);
    var opaque = true;
    for (var i = 3; i < pixels.length && opaque; i += 4) opaque = pixels[i] === 255;
    QuarryPage.sprites[index] = {pixels: pixels, w: w, h: h, plain: c, tints: new Map(), opaque: opaque};
  },

  quarry_text_width__deps: ['$QuarryPage'],
  quarry_text_width: function(
      ptr, len, px, bold) { return QuarryPage.measurer(px, bold).measureText(UTF8ToString(ptr, len)).width; },

  // The lines come fitted: they are drawn as they are, one under another.
  quarry_label_make__deps: ['$QuarryPage'],
  quarry_label_make: function(slot, ptr, len, px, lineHeight, bold, align, outline) {
    var P = QuarryPage, m = P.measurer(px, bold);
    var lines = UTF8ToString(ptr, len).split('\n');
    var widths = [], w = 1;
    for (var i = 0; i < lines.length; ++i) {
      widths.push(Math.ceil(m.measureText(lines[i]).width));
      w = Math.max(w, widths[i]);
    }
    var h = lineHeight * lines.length, baseline = Math.round(px * 0.93);
    // White glyphs, pad pixels in from every side; the outline is their
    // stroke, pad wide each way, under their fill.
    var draw = function(pad, ring) {
      var c = document.createElement('canvas');
      c.width = w + 2 * pad;
      c.height = h + 2 * pad;
      var g = c.getContext('2d');
      g.font = P.font(px, bold);
      g.fillStyle = g.strokeStyle = '#fff';
      g.textBaseline = 'alphabetic';
      if (ring) {
        g.lineWidth = 2 * pad;
        g.lineJoin = 'round';
      }
      for (var j = 0; j < lines.length; ++j) {
        var x = pad + (align === 0 ? 0 : align === 2 ? w - widths[j] : (w - widths[j]) / 2);
        var y = pad + j * lineHeight + baseline;
        if (ring) g.strokeText(lines[j], x, y);
        g.fillText(lines[j], x, y);
      }
      return c;
    };
    P.labels[slot] = {mask: draw(0, false), ring: outline > 0 ? draw(outline, true) : null, tints: new Map()};
    return w * 65536 + h;
  },

  quarry_label_drop__deps: ['$QuarryPage'],
  quarry_label_drop: function(slot) { QuarryPage.labels[slot] = null; },

  quarry_page_cleared__deps: ['$QuarryPage'],
  quarry_page_cleared: function() {
    var cleared = QuarryPage.cleared;
    QuarryPage.cleared = false;
    return cleared ? 1 : 0;
  },

  // The frame: records of floats, each starting with its kind (see canvas.cpp).
  quarry_present__deps: ['$QuarryPage'],
  quarry_present: function(ptr, count) { QuarryPage.draw(QuarryPage.ctx, ptr, count); },

  quarry_compare_whole__deps: ['$QuarryPage'],
  quarry_compare_whole: function(ptr, count) {
    var P = QuarryPage, c = P.canvas, w = c.width, h = c.height;
    var other = P.other || (P.other = document.createElement('canvas'));
    if (other.width !== w || other.height !== h) {
      other.width = w;
      other.height = h;
      P.otherCtx = null;
    }
    var ctx = P.otherCtx || (P.otherCtx = other.getContext('2d', {alpha: false, willReadFrequently: true}));
    window.quarryOther = other;
    ctx.imageSmoothingEnabled = true;
    P.draw(ctx, ptr, count);
    var a = P.ctx.getImageData(0, 0, w, h).data, b = ctx.getImageData(0, 0, w, h).data, n = 0;
    var x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (var i = 0; i < a.length; i += 4) {
      if (a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2]) continue;
      ++n;
      var x = (i >> 2) % w, y = Math.floor((i >> 2) / w);
      x0 = Math.min(x0, x), y0 = Math.min(y0, y), x1 = Math.max(x1, x), y1 = Math.max(y1, y);
    }
    // Where they differ, for the message of a failed comparison.
    window.quarryDifference = n ? [x0, y0, x1 + 1, y1 + 1] : null;
    return n;
  },

  quarry_audio_clip__deps: ['$QuarryPage'],
  quarry_audio_clip: function(
      id, ptr, count, rate) { QuarryPage.clip(id, HEAP16.subarray(ptr >> 1, (ptr >> 1) + count), rate); },

  // Has the sound worker make a clip (the music); false when the page cannot
  // run one, and the clip is made here instead.
  quarry_audio_worker__deps: ['$QuarryPage'],
  quarry_audio_worker: function(id) {
    if (typeof Worker === 'undefined') return 0;
    try {
      var worker = new Worker('quarry-sound.js');
      worker.onmessage = function(e) {
        QuarryPage.clip(id, e.data.samples, e.data.rate);
        worker.terminate();
      };
      return 1;
    } catch (err) {
      return 0;
    }
  },

  quarry_audio_play__deps: ['$QuarryPage'],
  quarry_audio_play: function(id) {
    var P = QuarryPage, clip = P.clips[id];
    if (!P.audio || !clip) return;
    var node = P.audio.createBufferSource();
    node.buffer = P.buffer(clip);
    node.connect(P.gains.sound);
    node.start();
  },

  // The player's volumes, 0 to 100 each.
  quarry_audio_volume__deps: ['$QuarryPage'],
  quarry_audio_volume: function(music, sound) {
    var P = QuarryPage;
    P.volumes = {music: music / 100, sound: sound / 100};
    if (!P.gains) return;
    P.gains.music.gain.value = P.volumes.music;
    P.gains.sound.gain.value = P.volumes.sound;
  },

  quarry_vibrate_available: function() { return typeof navigator.vibrate === 'function' ? 1 : 0; },

  quarry_vibrate: function(ms) {
    try {
      navigator.vibrate(ms);
    } catch (err) {
    }
  },

  // op: 0 start, 1 pause, 2 resume, 3 stop; flags: 1 loop, 2 the music.
  quarry_audio_track__deps: ['$QuarryPage'],
  quarry_audio_track: function(op, source, id, flags) {
    var P = QuarryPage, t = P.tracks.get(source);
    if (op === 0) {
      if (t) P.halt(t);
      t = {clip: id, loop: !!(flags & 1), music: !!(flags & 2), paused: false, offset: 0, startedAt: 0, node: null};
      P.tracks.set(source, t);
      P.begin(t);
    } else if (!t) {
      return;
    } else if (op === 1) {
      if (t.node) t.offset = P.audio.currentTime - t.startedAt;
      P.halt(t);
      t.paused = true;
    } else if (op === 2) {
      t.paused = false;
      P.begin(t);
    } else {
      P.halt(t);
      P.tracks.delete(source);
    }
  },

  quarry_audio_suspend__deps: ['$QuarryPage'],
  quarry_audio_suspend: function(on) {
    var P = QuarryPage;
    P.suspended = !!on;
    if (!P.audio) return;
    if (on)
      P.audio.suspend();
    else
      P.audio.resume();
  },

  quarry_storage_get: function(keyPtr) {
    var value = null;
    try {
      value = window.localStorage.getItem(UTF8ToString(keyPtr));
    } catch (err) {
      value = null;
    }
    if (value === null) return 0;
    var n = lengthBytesUTF8(value) + 1, p = _malloc(n);
    stringToUTF8(value, p, n);
    return p;
  },

  // 1 stored, 2 no room (the quota), 0 refused otherwise.
  $QuarryStore: {
    put: function(key, value) {
      try {
        window.localStorage.setItem(key, value);
        return 1;
      } catch (err) {
        var full = err &&
            (err.name === 'QuotaExceededError' || err.name === 'NS_ERROR_DOM_QUOTA_REACHED' || err.code === 22 ||
             err.code === 1014);
        return full ? 2 : 0;
      }
    },
  },

  quarry_storage_set__deps: ['$QuarryStore'],
  quarry_storage_set: function(
      keyPtr, valuePtr) { return QuarryStore.put(UTF8ToString(keyPtr), UTF8ToString(valuePtr)); },

  // The stored string itself is copied, so that every character stays as it
  // is (a NUL, a BOM, a lone surrogate).
  quarry_storage_copy__deps: ['$QuarryStore'],
  quarry_storage_copy: function(fromPtr, toPtr, limit) {
    var value = null;
    try {
      value = window.localStorage.getItem(UTF8ToString(fromPtr));
    } catch (err) {
      return 0;
    }
    if (value === null) return 3;
    if (limit > 0) value = value.substring(0, limit);
    return QuarryStore.put(UTF8ToString(toPtr), value);
  },

  quarry_open_url: function(ptr) { window.open(UTF8ToString(ptr), '_blank', 'noopener'); },

  quarry_console: function(level, ptr) {
    var text = 'quarry: ' + UTF8ToString(ptr);
    if (level === 2)
      console.error(text);
    else if (level === 1)
      console.warn(text);
    else
      console.info(text);
  },
});
