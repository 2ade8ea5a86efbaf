// The browser side of the web backend: WebGL2 drawing, canvas text in cached textures, Web Audio, and the
// page's events handed to the game.
mergeInto(LibraryManager.library, {
  $TavoWeb: {
    gl: null,
    canvas: null,
    meshProgram: null,
    textProgram: null,
    vertexBuffer: null,
    indexBuffer: null,
    quadBuffer: null,
    meshVao: null,
    textVao: null,
    texts: null,
    frame: 0,
    measure: null,
    audio: null,
    clips: null,
    voices: null,
    firstFrameAt: 0,

    compile: function (gl, vertex, fragment) {
      const program = gl.createProgram();
      const stages = [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]];
      for (let i = 0; i < stages.length; ++i) {
        const shader = gl.createShader(stages[i][0]);
        const source = stages[i][1];
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
          console.error('tavo: a shader did not compile: ' + gl.getShaderInfoLog(shader));
          return null;
        }
        gl.attachShader(program, shader);
      }
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
        console.error('tavo: the shaders did not link: ' + gl.getProgramInfoLog(program));
        return null;
      }
      return program;
    },

    // The fonts of a language: the shipped face for Latin and Cyrillic, the system's own for the rest, in
    // the forms of the language's region.
    fontFamily: function (language) {
      const cjk = {
        'Japanese': '"Noto Sans CJK JP", "Hiragino Sans", "Yu Gothic", "Meiryo"',
        'Korean': '"Noto Sans CJK KR", "Apple SD Gothic Neo", "Malgun Gothic"',
        'Chinese Simplified': '"Noto Sans CJK SC", "PingFang SC", "Microsoft YaHei"',
        'Chinese Traditional': '"Noto Sans CJK TC", "PingFang TC", "Microsoft JhengHei"',
      }[language];
      // As on the desktop: the language's own face first, then the others for names in other scripts.
      const latin = '"TAVO Sans", "DejaVu Sans"';
      return cjk ? cjk + ', ' + latin + ', sans-serif' : latin + ', "Noto Sans CJK JP", sans-serif';
    },

    // The text's lines measured in the font, and the width of the widest in whole pixels.
    measureLines: function (text, font) {
      const ctx = TavoWeb.measure;
      ctx.font = font;
      const lines = text.split('\n').map(line => ({ line, m: ctx.measureText(line) }));
      return { lines, width: Math.max(1, Math.ceil(Math.max(...lines.map(l => l.m.width)))) };
    },

    // The text drawn white on a canvas of its own: the texture's alpha is the glyphs' coverage and the
    // colour is the shader's.
    renderText: function (text, pixels, align, language) {
      const key = language + '\x1f' + pixels + '\x1f' + align + '\x1f' + text;
      let entry = TavoWeb.texts.get(key);
      if (entry) {
        entry.used = TavoWeb.frame;
        return entry;
      }
      const font = pixels + 'px ' + TavoWeb.fontFamily(language);
      const { lines, width } = TavoWeb.measureLines(text, font);
      const ascent = Math.ceil(Math.max(...lines.map(l => l.m.fontBoundingBoxAscent || pixels * 0.93)));
      const descent = Math.ceil(Math.max(...lines.map(l => l.m.fontBoundingBoxDescent || pixels * 0.24)));
      const skip = ascent + descent;
      const height = Math.max(1, (lines.length - 1) * skip + ascent + descent);
      const canvas = new OffscreenCanvas(width, height);
      const c = canvas.getContext('2d');
      c.font = font;
      c.fillStyle = '#fff';
      c.textBaseline = 'alphabetic';
      lines.forEach((l, i) => {
        const x = align === 0 ? 0 : align === 2 ? width - l.m.width : (width - l.m.width) / 2;
        c.fillText(l.line, x, i * skip + ascent);
      });
      const gl = TavoWeb.gl;
      const texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, canvas);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      entry = { texture, width, height, used: TavoWeb.frame };
      TavoWeb.texts.set(key, entry);
      return entry;
    },

    // The clips made and the voices sounding (made here: the library's object holds no Map as it is).
    audioMaps: function () {
      if (!TavoWeb.clips) {
        TavoWeb.clips = new Map();
        TavoWeb.voices = new Map();
      }
    },

    resumeAudio: function () {
      if (!TavoWeb.audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        TavoWeb.audio = new Context();
      }
      if (TavoWeb.audio.state !== 'running') TavoWeb.audio.resume();
    },
  },

  tavo_gl_init__deps: ['$TavoWeb'],
  tavo_gl_init: function () {
    const canvas = document.getElementById('tavo-canvas');
    const gl = canvas && canvas.getContext('webgl2', { alpha: false, antialias: false, depth: false,
                                                      stencil: false, preserveDrawingBuffer: false });
    if (!gl) return 0;
    TavoWeb.canvas = canvas;
    TavoWeb.gl = gl;
    TavoWeb.texts = new Map();
    TavoWeb.measure = new OffscreenCanvas(1, 1).getContext('2d');
    TavoWeb.meshProgram = TavoWeb.compile(gl, `#version 300 es
      uniform vec2 size;
      layout(location = 0) in vec2 position;
      layout(location = 1) in vec4 colour;
      out vec4 tint;
      void main() {
        gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
        tint = colour;
      }`, `#version 300 es
      precision mediump float;
      in vec4 tint;
      out vec4 colour;
      void main() { colour = tint; }`);
    TavoWeb.textProgram = TavoWeb.compile(gl, `#version 300 es
      uniform vec2 size;
      uniform vec4 place;
      layout(location = 0) in vec2 corner;
      out vec2 uv;
      void main() {
        vec2 p = place.xy + corner * place.zw;
        gl_Position = vec4(p.x / size.x * 2.0 - 1.0, 1.0 - p.y / size.y * 2.0, 0.0, 1.0);
        uv = corner;
      }`, `#version 300 es
      precision mediump float;
      uniform sampler2D glyphs;
      uniform vec4 tint;
      in vec2 uv;
      out vec4 colour;
      void main() { colour = texture(glyphs, uv).a * vec4(tint.rgb * tint.a, tint.a); }`);
    if (!TavoWeb.meshProgram || !TavoWeb.textProgram) return 0;
    TavoWeb.vertexBuffer = gl.createBuffer();
    TavoWeb.indexBuffer = gl.createBuffer();
    TavoWeb.meshVao = gl.createVertexArray();
    gl.bindVertexArray(TavoWeb.meshVao);
    gl.bindBuffer(gl.ARRAY_BUFFER, TavoWeb.vertexBuffer);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, TavoWeb.indexBuffer);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    TavoWeb.textVao = gl.createVertexArray();
    gl.bindVertexArray(TavoWeb.textVao);
    TavoWeb.quadBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, TavoWeb.quadBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.bindVertexArray(null);
    canvas.addEventListener('webglcontextlost', e => e.preventDefault());
    return 1;
  },

  // Starts a picture: the whole canvas cleared to the colour, the layer's vertices and indices uploaded.
  tavo_gl_begin__deps: ['$TavoWeb'],
  tavo_gl_begin: function (width, height, r, g, b) {
    const gl = TavoWeb.gl;
    ++TavoWeb.frame;
    if (TavoWeb.canvas.width !== width || TavoWeb.canvas.height !== height) {
      TavoWeb.canvas.width = width;
      TavoWeb.canvas.height = height;
    }
    gl.viewport(0, 0, width, height);
    gl.disable(gl.BLEND);
    gl.clearColor(r / 255, g / 255, b / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    TavoWeb.width = width;
    TavoWeb.height = height;
  },

  tavo_gl_layer__deps: ['$TavoWeb'],
  tavo_gl_layer: function (vertices, vertexBytes, indices, indexCount) {
    const gl = TavoWeb.gl;
    gl.bindVertexArray(TavoWeb.meshVao);
    gl.bindBuffer(gl.ARRAY_BUFFER, TavoWeb.vertexBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vertices, vertices + vertexBytes), gl.STREAM_DRAW);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, HEAPU8.subarray(indices, indices + indexCount * 4), gl.STREAM_DRAW);
  },

  // One batch of the layer last uploaded: its indices count from its first vertex.
  tavo_gl_batch__deps: ['$TavoWeb'],
  tavo_gl_batch: function (blended, firstVertex, firstIndex, indexCount, stride) {
    const gl = TavoWeb.gl;
    if (indexCount <= 0) return;
    gl.useProgram(TavoWeb.meshProgram);
    gl.uniform2f(gl.getUniformLocation(TavoWeb.meshProgram, 'size'), TavoWeb.width, TavoWeb.height);
    gl.bindVertexArray(TavoWeb.meshVao);
    gl.bindBuffer(gl.ARRAY_BUFFER, TavoWeb.vertexBuffer);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, stride, firstVertex * stride);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, stride, firstVertex * stride + 8);
    if (blended) {
      gl.enable(gl.BLEND);
      // As the desktop's blending: colour by the source alpha, alpha added over what is there.
      gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    } else {
      gl.disable(gl.BLEND);
    }
    gl.drawElements(gl.TRIANGLES, indexCount, gl.UNSIGNED_INT, firstIndex * 4);
  },

  // A text's width in pixels as tavo_gl_text would draw it at that glyph height.
  tavo_gl_text_width__deps: ['$TavoWeb'],
  tavo_gl_text_width: function (text, pixels, language) {
    const font = pixels + 'px ' + TavoWeb.fontFamily(UTF8ToString(language));
    return TavoWeb.measureLines(UTF8ToString(text), font).width;
  },

  // A label: x is its left, centre or right edge by align (0, 1, 2), y its vertical middle, in pixels.
  // Returns the width it was drawn at.
  tavo_gl_text__deps: ['$TavoWeb'],
  tavo_gl_text: function (text, x, y, pixels, r, g, b, a, align, language) {
    const entry = TavoWeb.renderText(UTF8ToString(text), pixels, align, UTF8ToString(language));
    const left = align === 0 ? x : align === 2 ? x - entry.width : x - entry.width / 2;
    const top = y - entry.height / 2;
    if (left > TavoWeb.width || top > TavoWeb.height || left + entry.width < 0 || top + entry.height < 0)
      return entry.width;
    const gl = TavoWeb.gl;
    gl.useProgram(TavoWeb.textProgram);
    const p = TavoWeb.textProgram;
    gl.uniform2f(gl.getUniformLocation(p, 'size'), TavoWeb.width, TavoWeb.height);
    // Whole pixels, so the glyphs are copied and not resampled.
    gl.uniform4f(gl.getUniformLocation(p, 'place'), Math.round(left), Math.round(top), entry.width, entry.height);
    gl.uniform4f(gl.getUniformLocation(p, 'tint'), r / 255, g / 255, b / 255, a / 255);
    gl.activeTexture(gl.TEXTURE0);
    gl.bindTexture(gl.TEXTURE_2D, entry.texture);
    gl.uniform1i(gl.getUniformLocation(p, 'glyphs'), 0);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.bindVertexArray(TavoWeb.textVao);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    return entry.width;
  },

  // The end of a picture: texts no picture has drawn for a while let go of their textures.
  tavo_gl_end__deps: ['$TavoWeb'],
  tavo_gl_end: function () {
    TavoWeb.texts.forEach((entry, key) => {
      if (TavoWeb.frame - entry.used > 300) {
        TavoWeb.gl.deleteTexture(entry.texture);
        TavoWeb.texts.delete(key);
      }
    });
    if (!TavoWeb.firstFrameAt) {
      TavoWeb.firstFrameAt = performance.now();
      Module['firstFrameAt'] = TavoWeb.firstFrameAt;
    }
    Module['framesPresented'] = (Module['framesPresented'] || 0) + 1;
  },

  // The canvas's size in device pixels, as CSS lays it out; the safe area's insets in the same pixels.
  tavo_page_size__deps: ['$TavoWeb'],
  tavo_page_size: function (out) {
    const canvas = document.getElementById('tavo-canvas');
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const safe = document.getElementById('tavo-safe');
    const style = safe ? getComputedStyle(safe) : null;
    const inset = side => (style ? parseFloat(style.getPropertyValue('padding-' + side)) || 0 : 0) * ratio;
    HEAP32[(out >> 2) + 0] = Math.max(1, Math.round(box.width * ratio));
    HEAP32[(out >> 2) + 1] = Math.max(1, Math.round(box.height * ratio));
    HEAPF32[(out >> 2) + 2] = inset('left');
    HEAPF32[(out >> 2) + 3] = inset('right');
    HEAPF32[(out >> 2) + 4] = inset('top');
    HEAPF32[(out >> 2) + 5] = inset('bottom');
  },

  tavo_page_language: function () {
    return allocateUTF8((navigator.languages && navigator.languages[0]) || navigator.language || 'en');
  },

  tavo_page_mobile: function () {
    return (navigator.maxTouchPoints || 0) > 0 && matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },

  // The page's events, handed to the backend's entry points as they come.
  tavo_page_listen__deps: ['$TavoWeb'],
  tavo_page_listen: function () {
    const canvas = document.getElementById('tavo-canvas');
    const ratio = () => window.devicePixelRatio || 1;
    const at = (x, y) => {
      const box = canvas.getBoundingClientRect();
      return [(x - box.left) * ratio(), (y - box.top) * ratio()];
    };
    const firstGesture = () => TavoWeb.resumeAudio();
    const touch = kind => e => {
      e.preventDefault();
      firstGesture();
      for (let i = 0; i < e.changedTouches.length; ++i) {
        const t = e.changedTouches[i];
        const p = at(t.clientX, t.clientY);
        Module._tavo_web_touch(kind, t.identifier, p[0], p[1]);
      }
    };
    const options = { passive: false };
    canvas.addEventListener('touchstart', touch(0), options);
    canvas.addEventListener('touchmove', touch(1), options);
    canvas.addEventListener('touchend', touch(2), options);
    canvas.addEventListener('touchcancel', touch(3), options);
    const mouse = kind => e => {
      if (e.button !== 0 && kind !== 1) return;
      if (kind === 0) firstGesture();
      const p = at(e.clientX, e.clientY);
      Module._tavo_web_mouse(kind, p[0], p[1]);
    };
    canvas.addEventListener('mousedown', mouse(0));
    window.addEventListener('mousemove', mouse(1));
    window.addEventListener('mouseup', mouse(2));
    canvas.addEventListener('wheel', e => {
      e.preventDefault();
      // Lines or pixels to wheel steps, positive away from the user.
      const steps = e.deltaMode === 1 ? e.deltaY / 3 : e.deltaMode === 2 ? e.deltaY : e.deltaY / 100;
      Module._tavo_web_wheel(-steps);
    }, options);
    // The game's key numbers (WebBackend.cpp): Tab with Shift is the key back, as on the desktop.
    const keys = { KeyF: 1, F11: 2, Escape: 3, ContextMenu: 4, Enter: 5, NumpadEnter: 6, ArrowLeft: 7,
                   ArrowRight: 8, ArrowUp: 9, ArrowDown: 10, Space: 11, PageUp: 12, PageDown: 13, Home: 14,
                   End: 15, Tab: 16, KeyZ: 19, KeyY: 20, KeyR: 21, KeyH: 22, Numpad1: 23, Numpad2: 24,
                   Numpad3: 25, Numpad4: 26, Numpad5: 27, Numpad6: 28, Numpad7: 29, Numpad8: 30, Numpad9: 31 };
    const backTab = 17, otherKey = 18;
    // With Control or Command held the browser keeps its own shortcuts, but for undo and redo.
    const chords = new Set(['KeyZ', 'KeyY']);
    const modifier = /^(Shift|Control|Alt|Meta|OS)(Left|Right)?$|^(CapsLock|NumLock|Fn|Unidentified)?$/;
    window.addEventListener('keydown', e => {
      firstGesture();
      const ctrl = e.ctrlKey || e.metaKey;
      if (e.repeat || (ctrl && !chords.has(e.code))) return;
      const modifiers = (e.altKey ? 1 : 0) | (ctrl ? 2 : 0) | (e.shiftKey ? 4 : 0);
      let key = keys[e.code];
      if (key === keys.Tab && e.shiftKey) key = backTab;
      if (key) {
        // Also keeps Tab from moving the browser's focus off the canvas.
        e.preventDefault();
        Module._tavo_web_key(key, modifiers);
      } else if (!modifier.test(e.code)) {
        // A key the game gives no meaning still shows that the keys are in use; the browser keeps it.
        Module._tavo_web_key(otherKey, modifiers);
      }
    });
    // The browser's back (a gesture, a button) is the game's back key: each press consumes the entry put
    // on the history for it, and puts it back.
    history.replaceState({ tavo: 'base' }, '');
    history.pushState({ tavo: 'game' }, '');
    window.addEventListener('popstate', () => {
      history.pushState({ tavo: 'game' }, '');
      Module._tavo_web_key(3, 0);
    });
    document.addEventListener('visibilitychange', () => Module._tavo_web_hidden(document.hidden ? 1 : 0));
    window.addEventListener('blur', () => Module._tavo_web_touches_lost());
    window.addEventListener('resize', () => Module._tavo_web_resized());
    matchMedia('(orientation: portrait)').addEventListener('change', () => Module._tavo_web_resized());
    ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'].forEach(
      name => document.addEventListener(name, e => e.preventDefault()));
  },

  // A clip's samples, kept to make its sound from once the audio has started.
  tavo_audio_clip__deps: ['$TavoWeb'],
  tavo_audio_clip: function (name, samples, count, rate) {
    TavoWeb.audioMaps();
    TavoWeb.clips.set(UTF8ToString(name), { data: HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate,
                                            buffer: null });
  },

  tavo_audio_running__deps: ['$TavoWeb'],
  tavo_audio_running: function () {
    return TavoWeb.audio && TavoWeb.audio.state === 'running' ? 1 : 0;
  },

  tavo_audio_play__deps: ['$TavoWeb'],
  tavo_audio_play: function (voice, name, loop, volume, pan) {
    TavoWeb.audioMaps();
    const audio = TavoWeb.audio;
    const clip = TavoWeb.clips.get(UTF8ToString(name));
    if (!audio || audio.state !== 'running' || !clip) return 0;
    if (!clip.buffer) {
      clip.buffer = audio.createBuffer(1, clip.data.length, clip.rate);
      clip.buffer.copyToChannel(clip.data, 0);
    }
    const source = audio.createBufferSource();
    source.buffer = clip.buffer;
    source.loop = !!loop;
    const gain = audio.createGain();
    gain.gain.value = volume;
    const panner = audio.createStereoPanner();
    panner.pan.value = pan;
    source.connect(gain).connect(panner).connect(audio.destination);
    const entry = { source, gain, panner, ended: false };
    source.onended = () => { entry.ended = true; TavoWeb.voices.delete(voice); };
    TavoWeb.voices.set(voice, entry);
    source.start();
    Module['soundsStarted'] = (Module['soundsStarted'] || 0) + 1;
    return 1;
  },

  tavo_audio_stop__deps: ['$TavoWeb'],
  tavo_audio_stop: function (voice) {
    TavoWeb.audioMaps();
    const entry = TavoWeb.voices.get(voice);
    if (entry) entry.source.stop();
    TavoWeb.voices.delete(voice);
  },

  tavo_audio_sounding__deps: ['$TavoWeb'],
  tavo_audio_sounding: function (voice) {
    TavoWeb.audioMaps();
    const entry = TavoWeb.voices.get(voice);
    return entry && !entry.ended ? 1 : 0;
  },

  tavo_audio_apply__deps: ['$TavoWeb'],
  tavo_audio_apply: function (voice, volume, pan) {
    TavoWeb.audioMaps();
    const entry = TavoWeb.voices.get(voice);
    if (!entry) return;
    entry.gain.gain.value = volume;
    entry.panner.pan.value = pan;
  },
});

mergeInto(LibraryManager.library, {
  // Whether this tab holds the save's lock (pre.js); a second tab plays without saving.
  tavo_save_here: function () {
    return Module['savesHere'] ? 1 : 0;
  },
  // Why the save folder could not be read from IndexedDB (pre.js), or null when it was.
  tavo_save_unreadable: function () {
    const why = Module['folderUnreadable'];
    return why ? allocateUTF8(why) : 0;
  },
  // A write completed in the save folder: store it in IndexedDB now.
  tavo_save_store: function () {
    Module['store']();
  },
});
