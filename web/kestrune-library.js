// The page's side of Kestrune's web build: the canvas the character grid is
// painted on, the keyboard, mouse and focus events read from the page, the
// browser's gamepads, and the sound played through Web Audio. The engine's WebScreen, WebInput and
// WebAudioOutput call these functions; everything the engine decides (which
// characters are shown, where, in which colour) is decided there, and this
// side only paints and listens.

mergeInto(LibraryManager.library, {
  $KS: {
    screen: null,
    input: [],
    audio: null,

    // Until the page has sound, there is nothing to start.
    resumeAudio: function () {},
    // A sound effect has one voice: playing it again starts it from the
    // beginning. A play asked for before the samples are decoded waits.
    playVoice: function (v, loop) {
      if (!v.buffer) { v.wanted = loop; return; }
      v.wanted = null;
      if (v.source) v.source.stop();
      var source = KS.audio.context.createBufferSource();
      source.buffer = v.buffer;
      source.loop = loop;
      source.connect(v.gain);
      source.start();
      v.source = source;
    },

    // -- Screen --------------------------------------------------------

    // The fit of a box of glyph quads into the cell, both relative to the
    // text's origin: the same rule as the window's (see GlyphFit). Where the
    // cell reaches over the origin the box is only shrunk about it; else it
    // is shrunk to the cell's length and moved the least that brings it in.
    fitAxis: function (low, high, cellLow, cellHigh) {
      var fit = { scale: 1, offset: 0 };
      if (cellLow <= 0 && cellHigh >= 0) {
        if (high > cellHigh) fit.scale = cellHigh / high;
        if (low < cellLow) fit.scale = Math.min(fit.scale, cellLow / low);
        return fit;
      }
      if (high - low > cellHigh - cellLow) fit.scale = (cellHigh - cellLow) / (high - low);
      if (fit.scale * high > cellHigh) fit.offset = cellHigh - fit.scale * high;
      if (fit.scale * low + fit.offset < cellLow) fit.offset = cellLow - fit.scale * low;
      return fit;
    },
    fitBox: function (box, cell) {
      if (!box || box.right <= box.left || box.bottom <= box.top)
        return { sx: 1, sy: 1, ox: 0, oy: 0, box: box };
      var x = KS.fitAxis(box.left, box.right, cell.left, cell.right);
      var y = KS.fitAxis(box.top, box.bottom, cell.top, cell.bottom);
      return { sx: x.scale, sy: y.scale, ox: x.offset, oy: y.offset, box: box };
    },
    // A glyph's quad relative to the text's origin, laid out with the
    // baseline one character size below the origin and padded by a pixel,
    // as the window's text object lays it out; null for an empty glyph.
    quadOf: function (ctx, text, size) {
      var m = ctx.measureText(text);
      var left = -m.actualBoundingBoxLeft, right = m.actualBoundingBoxRight;
      var top = size - m.actualBoundingBoxAscent, bottom = size + m.actualBoundingBoxDescent;
      if (right <= left || bottom <= top) return null;
      return { left: left - 1, top: top - 1, right: right + 1, bottom: bottom + 1 };
    },
    unite: function (a, b) {
      return { left: Math.min(a.left, b.left), top: Math.min(a.top, b.top),
               right: Math.max(a.right, b.right), bottom: Math.max(a.bottom, b.bottom) };
    },
    contains: function (outer, inner) {
      return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
             inner.bottom <= outer.bottom;
    },
    // The fit of one glyph: the font's when its quad lies in the box of the
    // printable ASCII glyphs, else one for the box holding both. Kept per
    // character, since measuring text is slow.
    glyphFit: function (s, text) {
      var fit = s.fits.get(text);
      if (fit) return fit;
      fit = s.fit;
      if (text.codePointAt(0) >= 0x80 && s.fit.box) {
        var quad = KS.quadOf(s.ctx, text, s.size);
        if (quad && !KS.contains(s.fit.box, quad)) fit = KS.fitBox(KS.unite(s.fit.box, quad), s.cell);
      }
      s.fits.set(text, fit);
      return fit;
    },
    // Sizes the canvas to the page in device pixels, so that glyphs stay
    // sharp on high-density displays, and letterboxes the picture in it.
    layout: function (s) {
      var ratio = window.devicePixelRatio || 1;
      var cssWidth = window.innerWidth, cssHeight = window.innerHeight;
      var width = Math.max(1, Math.round(cssWidth * ratio)), height = Math.max(1, Math.round(cssHeight * ratio));
      if (s.canvas.width !== width || s.canvas.height !== height) {
        s.canvas.width = width;
        s.canvas.height = height;
      }
      s.canvas.style.width = cssWidth + 'px';
      s.canvas.style.height = cssHeight + 'px';
      var scale = Math.min(width / s.pictureWidth, height / s.pictureHeight);
      s.scale = scale;
      s.left = (width - s.pictureWidth * scale) / 2;
      s.top = (height - s.pictureHeight * scale) / 2;
      s.cssRatio = ratio;
    },
    rgba: function (r, g, b, a) {
      return 'rgba(' + r + ',' + g + ',' + b + ',' + a + ')';
    },
    // Paints the records (r, count of them) onto the context, the picture
    // scaled by k with its corner at (dx, dy) in the canvas's pixels.
    paint: function (s, ctx, r, count, k, dx, dy) {
      ctx.setTransform(k, 0, 0, k, dx, dy);
      ctx.save();
      ctx.beginPath();
      ctx.rect(0, 0, s.pictureWidth, s.pictureHeight);
      ctx.clip();
      ctx.font = s.font;
      ctx.textBaseline = 'alphabetic';
      var lastColor = '';
      for (var i = 0; i < count; ++i) {
        var o = i * 10, kind = r[o];
        var color = KS.rgba(r[o + 6], r[o + 7], r[o + 8], r[o + 9]);
        if (kind === 0) {
          ctx.fillStyle = s.background;
          lastColor = '';
          ctx.fillRect(r[o + 1], r[o + 2], s.cellWidth, s.cellHeight);
        } else if (kind === 1) {
          var text = String.fromCodePoint(r[o + 5]);
          var fit = KS.glyphFit(s, text);
          // The engine's origin carries the font's offset; a glyph with a
          // fit of its own moves by the difference.
          var gx = r[o + 1] + fit.ox - s.fit.ox, gy = r[o + 2] + fit.oy - s.fit.oy;
          ctx.setTransform(k * fit.sx, 0, 0, k * fit.sy, dx + k * gx, dy + k * gy);
          if (color !== lastColor) { ctx.fillStyle = color; lastColor = color; }
          ctx.fillText(text, 0, s.size);
          ctx.setTransform(k, 0, 0, k, dx, dy);
        } else if (kind === 2) {
          if (color !== lastColor) { ctx.fillStyle = color; lastColor = color; }
          ctx.fillRect(r[o + 1], r[o + 2], r[o + 3], r[o + 4]);
        } else if (kind === 3) {
          // A shape: the corners in the records that follow.
          var corners = r[o + 5];
          ctx.beginPath();
          for (var p = 1; p <= corners; ++p) {
            if (p === 1) ctx.moveTo(r[o + p * 10 + 1], r[o + p * 10 + 2]);
            else ctx.lineTo(r[o + p * 10 + 1], r[o + p * 10 + 2]);
          }
          ctx.closePath();
          ctx.fillStyle = color;
          lastColor = color;
          ctx.fill();
          i += corners;
        }
      }
      ctx.restore();
    },
  },

  ks_web_screen_open__deps: ['$KS'],
  ks_web_screen_open: function (columns, rows, pictureWidth, pictureHeight, characterSize, red, green, blue,
                                fontFile, fitOut) {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    if (!canvas) return -1;
    var path = UTF8ToString(fontFile);
    var face;
    try {
      face = new FontFace('KestruneCells', FS.readFile(path).buffer);
      face.load();
      document.fonts.add(face);
    } catch (e) {
      err('Cannot load the font ' + path + ': ' + e);
      return -1;
    }
    var s = {
      canvas: canvas, ctx: canvas.getContext('2d', { alpha: false }), columns: columns, rows: rows,
      pictureWidth: pictureWidth, pictureHeight: pictureHeight, size: characterSize,
      cellWidth: pictureWidth / columns, cellHeight: pictureHeight / rows,
      background: KS.rgba(red, green, blue, 1), fits: new Map(), face: face, scale: 1, left: 0, top: 0,
    };
    s.font = 'bold ' + characterSize + 'px KestruneCells';
    s.ctx.font = s.font;
    // The cell as the engine places it, relative to the glyph's origin.
    s.cell = { left: -s.cellWidth / 10, top: s.cellHeight / 5, right: -s.cellWidth / 10 + s.cellWidth,
               bottom: s.cellHeight / 5 + s.cellHeight };
    var box = null;
    for (var c = 33; c <= 126; ++c) {
      var quad = KS.quadOf(s.ctx, String.fromCharCode(c), characterSize);
      if (quad) box = box ? KS.unite(box, quad) : quad;
    }
    s.fit = KS.fitBox(box, s.cell);
    var out = fitOut >> 2;
    HEAPF32[out] = box ? box.right - box.left : 0;
    HEAPF32[out + 1] = box ? box.bottom - box.top : 0;
    HEAPF32[out + 2] = s.fit.sx;
    HEAPF32[out + 3] = s.fit.sy;
    HEAPF32[out + 4] = s.fit.ox;
    HEAPF32[out + 5] = s.fit.oy;
    KS.screen = s;
    KS.layout(s);
    window.addEventListener('resize', function () { KS.layout(s); });
    return 0;
  },

  ks_web_screen_close__deps: ['$KS'],
  ks_web_screen_close: function () {
    if (KS.screen) document.fonts.delete(KS.screen.face);
    KS.screen = null;
  },

  // Paints a frame from the engine's records of ten numbers each: the kind,
  // then what that kind needs (see WebScreen's record kinds). Records come in
  // the order they are painted.
  ks_web_screen_present__deps: ['$KS'],
  ks_web_screen_present: function (records, count) {
    var s = KS.screen;
    if (!s) return;
    // When the first picture reached the page, for its figures.
    if (count > 0 && window.ksFirstPicture === undefined) window.ksFirstPicture = performance.now();
    // The frames shown so far, for tests that wait on the game's steps.
    window.ksFrames = (window.ksFrames || 0) + 1;
    var ctx = s.ctx;
    KS.layout(s);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = s.background;
    ctx.fillRect(0, 0, s.canvas.width, s.canvas.height);
    KS.paint(s, ctx, HEAPF32.subarray(records >> 2, (records >> 2) + count * 10), count, s.scale, s.left, s.top);
  },

  // Saves the frame of these records, painted at the picture's own size (as
  // a window of that size shows it), as a PNG file at the path of the
  // page's file system; the page is told (Module.onCapture). 0 or -1.
  ks_web_screen_capture__deps: ['$KS'],
  ks_web_screen_capture: function (records, count, fileName) {
    var s = KS.screen;
    if (!s) return -1;
    var path = UTF8ToString(fileName);
    try {
      var canvas = document.createElement('canvas');
      canvas.width = s.pictureWidth;
      canvas.height = s.pictureHeight;
      var ctx = canvas.getContext('2d', { alpha: false });
      ctx.fillStyle = s.background;
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      KS.paint(s, ctx, HEAPF32.subarray(records >> 2, (records >> 2) + count * 10), count, 1, 0, 0);
      var picture = canvas.toDataURL('image/png');
      var text = atob(picture.slice(picture.indexOf(',') + 1));
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      FS.writeFile(path, bytes);
      if (Module['onCapture']) Module['onCapture'](path, picture);
      return 0;
    } catch (e) {
      err('Cannot save the picture in ' + path + ': ' + e);
      return -1;
    }
  },

  // -- Input -----------------------------------------------------------

  // Starts listening to the page: each event is queued as four numbers
  // (kind, then its values) until the engine reads it at its next step.
  ks_web_input_listen__deps: ['$KS'],
  ks_web_input_listen: function (keyNames, keyCount) {
    var codes = new Map();
    for (var i = 0; i < keyCount; ++i) {
      var name = UTF8ToString(HEAP32[(keyNames >> 2) + i]);
      if (name) codes.set(name, i);
    }
    var queue = KS.input;
    var target = window;
    var canvas = Module['canvas'] || document.getElementById('canvas');
    function key(event, kind) {
      var index = codes.get(event.code);
      if (index === undefined) return;
      event.preventDefault();
      // The browser repeats a held key; the engine knows it is held.
      if (event.repeat) return;
      queue.push(kind, index, 0, 0);
    }
    // The pointer in the picture's own pixels, through the letterbox.
    function mouse(event, kind) {
      var s = KS.screen;
      if (!s) return;
      var rect = canvas.getBoundingClientRect();
      var x = ((event.clientX - rect.left) * s.cssRatio - s.left) / s.scale;
      var y = ((event.clientY - rect.top) * s.cssRatio - s.top) / s.scale;
      queue.push(kind, event.button, x, y);
    }
    target.addEventListener('keydown', function (e) { KS.resumeAudio(); key(e, 0); });
    target.addEventListener('keyup', function (e) { key(e, 1); });
    canvas.addEventListener('mousemove', function (e) { mouse(e, 2); });
    canvas.addEventListener('mousedown', function (e) { KS.resumeAudio(); mouse(e, 3); });
    canvas.addEventListener('mouseup', function (e) { mouse(e, 4); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    target.addEventListener('blur', function () { queue.push(5, 0, 0, 0); });
    target.addEventListener('focus', function () { queue.push(5, 1, 0, 0); });
  },

  // Takes the oldest queued event into out (four numbers); 0 when none.
  ks_web_input_next__deps: ['$KS'],
  ks_web_input_next: function (out) {
    if (KS.input.length === 0) return 0;
    var values = KS.input.splice(0, 4);
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = values[i];
    return 1;
  },

  // The browser's gamepads, as the engine's WebGamepads reads them once a
  // step: a record per pad (see WebPageCalls.h), the engine doing the rest.
  ks_web_gamepads_read: function (out, pads, buttons, axes) {
    var size = 4 + 2 * buttons + axes;
    var base = out >> 2;
    HEAPF32.fill(0, base, base + pads * size);
    var found = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < found.length; ++i) {
      var pad = found[i];
      if (!pad || !pad.connected || pad.index >= pads) continue;
      var o = base + pad.index * size;
      HEAPF32[o] = 1;
      HEAPF32[o + 1] = pad.mapping === 'standard' ? 1 : 0;
      HEAPF32[o + 2] = pad.buttons.length;
      HEAPF32[o + 3] = pad.axes.length;
      for (var b = 0; b < Math.min(buttons, pad.buttons.length); ++b) {
        HEAPF32[o + 4 + b] = pad.buttons[b].pressed ? 1 : 0;
        HEAPF32[o + 4 + buttons + b] = pad.buttons[b].value;
      }
      for (var a = 0; a < Math.min(axes, pad.axes.length); ++a) HEAPF32[o + 4 + 2 * buttons + a] = pad.axes[a];
    }
  },

  ks_web_gamepad_name: function (index, out, size) {
    var found = navigator.getGamepads ? navigator.getGamepads() : [];
    var name = '';
    for (var i = 0; i < found.length; ++i) if (found[i] && found[i].index === index) name = found[i].id;
    stringToUTF8(name, out, size);
  },

  // -- Audio -----------------------------------------------------------

  // Whether the page can play sound. The context starts suspended until the
  // first key or click, as browsers require; what plays before then starts
  // when it resumes.
  ks_web_audio_open__deps: ['$KS'],
  ks_web_audio_open: function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      KS.audio = { context: new Context(), voices: [] };
    } catch (e) {
      return 0;
    }
    KS.resumeAudio = function () {
      if (KS.audio.context.state === 'suspended') KS.audio.context.resume();
      // Music asked for before the first key was refused by the browser:
      // it starts now.
      KS.audio.voices.forEach(function (v) {
        if (v.element && v.playing && v.element.paused) v.element.play().catch(function () {});
      });
    };
    return 1;
  },

  // A new voice: a sound effect decoded whole, or a music track played
  // through a media element (read as it plays). Its number.
  ks_web_audio_voice__deps: ['$KS'],
  ks_web_audio_voice: function (streamed) {
    var a = KS.audio;
    // Every voice is heard through a gain of its own: its volume.
    var gain = a.context.createGain();
    gain.connect(a.context.destination);
    a.voices.push({ streamed: !!streamed, buffer: null, source: null, element: null, wanted: null, playing: false,
                    gain: gain });
    return a.voices.length - 1;
  },

  // Reads the voice's file; 0, or -1 when it cannot be read. Decoding runs
  // in the background: a play asked for meanwhile starts once it is done.
  ks_web_audio_load__deps: ['$KS'],
  ks_web_audio_load: function (id, fileName) {
    var a = KS.audio, v = a.voices[id], path = UTF8ToString(fileName);
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return -1;
    }
    if (v.streamed) {
      v.element = new Audio(URL.createObjectURL(new Blob([bytes])));
      a.context.createMediaElementSource(v.element).connect(v.gain);
      return 0;
    }
    a.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
      function (buffer) {
        v.buffer = buffer;
        if (v.wanted !== null) KS.playVoice(v, v.wanted);
      },
      function () { err('Cannot decode the sound ' + path); });
    return 0;
  },

  ks_web_audio_play__deps: ['$KS'],
  ks_web_audio_play: function (id, loop) {
    var v = KS.audio.voices[id];
    if (v.streamed) {
      if (!v.element) return;
      v.element.loop = !!loop;
      v.playing = true;
      v.element.play().catch(function () {});
      return;
    }
    KS.playVoice(v, !!loop);
  },

  ks_web_audio_stop__deps: ['$KS'],
  ks_web_audio_stop: function (id) {
    var v = KS.audio.voices[id];
    v.wanted = null;
    v.playing = false;
    if (v.element) {
      v.element.pause();
      v.element.currentTime = 0;
    }
    if (v.source) {
      v.source.stop();
      v.source = null;
    }
  },

  ks_web_audio_pause__deps: ['$KS'],
  ks_web_audio_pause: function (id) {
    var v = KS.audio.voices[id];
    v.playing = false;
    if (v.element) v.element.pause();
  },

  ks_web_audio_volume__deps: ['$KS'],
  ks_web_audio_volume: function (id, volume) {
    KS.audio.voices[id].gain.gain.value = volume;
  },

  // -- The game's end --------------------------------------------------

  // Tells the page the program's exit status once the engine has shut down.
  ks_web_game_ended: function (status) {
    if (Module['onGameEnd']) Module['onGameEnd'](status);
  },
});
