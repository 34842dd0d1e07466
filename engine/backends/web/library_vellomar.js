// The browser's side of the web backend: the canvas's place in the page, Web Audio and the
// progress folder in IndexedDB. Linked into the page with --js-library; the C++ side is in
// WebAudio.cpp, WebStore.cpp and WebBackend.cpp.
mergeInto(LibraryManager.library, {
  $VellomarWeb: {
    context: null,
    musicGain: null,
    effectsGain: null,
    music: null,          // {element, url, source}
    musicByGame: false,   // the game paused the music itself
    musicBeforePause: false,
    effects: {},          // id -> AudioBufferSourceNode
    playing: 0,
    buffers: {},          // path -> Promise of an AudioBuffer (null: undecodable)
    reported: {},
    started: 0,           // effects started, for the page's tests
    syncing: false,
    syncAgain: false,

    report: function(path, what) {
      if (!VellomarWeb.reported[path]) {
        VellomarWeb.reported[path] = true;
        err('vellomar: sound "' + path + '" ' + what);
      }
    },

    // One context for the page. Browsers start it suspended until the player touches the
    // page, so the first press or key resumes it.
    audio: function() {
      if (VellomarWeb.context) return VellomarWeb.context;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      var context = new Context();
      VellomarWeb.context = context;
      // The page's tests look at what plays through Module.vellomarAudio.
      Module['vellomarAudio'] = VellomarWeb;
      VellomarWeb.musicGain = context.createGain();
      VellomarWeb.musicGain.connect(context.destination);
      VellomarWeb.effectsGain = context.createGain();
      VellomarWeb.effectsGain.connect(context.destination);
      var unlock = function() {
        if (context.state === 'suspended' && !document.hidden) context.resume();
      };
      ['pointerdown', 'mousedown', 'touchstart', 'keydown'].forEach(function(name) {
        window.addEventListener(name, unlock, true);
      });
      return context;
    },

    buffer: function(path) {
      var cached = VellomarWeb.buffers[path];
      if (cached !== undefined) return cached;
      var context = VellomarWeb.audio();
      if (!context) return Promise.resolve(null);
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        VellomarWeb.report(path, 'cannot be read');
        return (VellomarWeb.buffers[path] = Promise.resolve(null));
      }
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      var decoded = new Promise(function(resolve) {
        context.decodeAudioData(copy, resolve, function() {
          VellomarWeb.report(path, 'cannot be decoded');
          resolve(null);
        });
      });
      VellomarWeb.buffers[path] = decoded;
      return decoded;
    },
  },

  vellomar_web_audio_preload__deps: ['$VellomarWeb'],
  vellomar_web_audio_preload: function(path) {
    VellomarWeb.buffer(UTF8ToString(path));
  },

  vellomar_web_audio_play_music__deps: ['$VellomarWeb', 'vellomar_web_audio_stop_music'],
  vellomar_web_audio_play_music: function(path, loop) {
    _vellomar_web_audio_stop_music();
    var context = VellomarWeb.audio();
    var name = UTF8ToString(path);
    if (!context || !name) return;
    var bytes;
    try {
      bytes = FS.readFile(name);
    } catch (e) {
      VellomarWeb.report(name, 'cannot be read');
      return;
    }
    // Music streams through a media element, so a long track is not decoded whole; its
    // output still goes through the context, which pauses and resumes with the page.
    var url = URL.createObjectURL(new Blob([bytes], {type: 'audio/ogg'}));
    var element = new Audio();
    element.src = url;
    element.loop = !!loop;
    element.onerror = function() { VellomarWeb.report(name, 'cannot be decoded'); };
    var source = context.createMediaElementSource(element);
    source.connect(VellomarWeb.musicGain);
    VellomarWeb.music = {element: element, url: url, source: source};
    VellomarWeb.musicByGame = false;
    var started = element.play();
    if (started && started.catch) started.catch(function() {});
  },

  vellomar_web_audio_stop_music__deps: ['$VellomarWeb'],
  vellomar_web_audio_stop_music: function() {
    var music = VellomarWeb.music;
    if (!music) return;
    music.element.pause();
    music.source.disconnect();
    URL.revokeObjectURL(music.url);
    VellomarWeb.music = null;
  },

  vellomar_web_audio_pause_music__deps: ['$VellomarWeb'],
  vellomar_web_audio_pause_music: function() {
    VellomarWeb.musicByGame = true;
    if (VellomarWeb.music) VellomarWeb.music.element.pause();
  },

  vellomar_web_audio_resume_music__deps: ['$VellomarWeb'],
  vellomar_web_audio_resume_music: function() {
    VellomarWeb.musicByGame = false;
    if (VellomarWeb.music) {
      var started = VellomarWeb.music.element.play();
      if (started && started.catch) started.catch(function() {});
    }
  },

  vellomar_web_audio_play_effect__deps: ['$VellomarWeb'],
  vellomar_web_audio_play_effect: function(id, path, loop, voices) {
    var name = UTF8ToString(path);
    VellomarWeb.buffer(name).then(function(buffer) {
      var context = VellomarWeb.context;
      // All voices busy: the new effect is dropped, as the desktop mixer does.
      if (!buffer || !context || VellomarWeb.playing >= voices) return;
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.connect(VellomarWeb.effectsGain);
      VellomarWeb.effects[id] = source;
      VellomarWeb.playing++;
      VellomarWeb.started++;
      source.onended = function() {
        if (VellomarWeb.effects[id] === source) {
          delete VellomarWeb.effects[id];
          VellomarWeb.playing--;
        }
      };
      source.start();
    });
  },

  vellomar_web_audio_stop_effect__deps: ['$VellomarWeb'],
  vellomar_web_audio_stop_effect: function(id) {
    var source = VellomarWeb.effects[id];
    if (source) source.stop();
  },

  vellomar_web_audio_stop_all_effects__deps: ['$VellomarWeb'],
  vellomar_web_audio_stop_all_effects: function() {
    Object.keys(VellomarWeb.effects).forEach(function(id) {
      VellomarWeb.effects[id].stop();
    });
  },

  vellomar_web_audio_pause_all__deps: ['$VellomarWeb'],
  vellomar_web_audio_pause_all: function() {
    var music = VellomarWeb.music;
    VellomarWeb.musicBeforePause = !!music && !music.element.paused;
    if (music) music.element.pause();
    if (VellomarWeb.context) VellomarWeb.context.suspend();
  },

  vellomar_web_audio_resume_all__deps: ['$VellomarWeb'],
  vellomar_web_audio_resume_all: function() {
    if (VellomarWeb.context) VellomarWeb.context.resume();
    // Music the game paused itself (music switched off) stays paused.
    var music = VellomarWeb.music;
    if (music && VellomarWeb.musicBeforePause && !VellomarWeb.musicByGame) {
      var started = music.element.play();
      if (started && started.catch) started.catch(function() {});
    }
  },

  vellomar_web_audio_volumes__deps: ['$VellomarWeb'],
  vellomar_web_audio_volumes: function(music, effects) {
    if (!VellomarWeb.audio()) return;
    VellomarWeb.musicGain.gain.value = music;
    VellomarWeb.effectsGain.gain.value = effects;
  },

  // The progress folder lives in IndexedDB: mounted, filled from the browser's copy, then
  // the program goes on (vellomar_web_store_loaded).
  vellomar_web_store_mount__deps: ['$VellomarWeb', '$IDBFS'],
  vellomar_web_store_mount: function(path) {
    var folder = UTF8ToString(path);
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      err('vellomar: progress folder ' + folder + ' cannot be mounted: ' + e);
      _vellomar_web_store_loaded(0);
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) err('vellomar: the saved progress cannot be read: ' + error);
      _vellomar_web_store_loaded(error ? 0 : 1);
    });
  },

  // Copies the folder to IndexedDB after the store wrote its file. The copy is one
  // IndexedDB transaction, so the browser keeps the old file or the new one, never a mix;
  // flushes that come while a copy runs are folded into one more copy after it.
  vellomar_web_store_persist__deps: ['$VellomarWeb'],
  vellomar_web_store_persist: function() {
    if (VellomarWeb.syncing) {
      VellomarWeb.syncAgain = true;
      return;
    }
    VellomarWeb.syncing = true;
    FS.syncfs(false, function done(error) {
      if (error) err('vellomar: progress not saved in the browser: ' + error);
      if (VellomarWeb.syncAgain) {
        VellomarWeb.syncAgain = false;
        FS.syncfs(false, done);
        return;
      }
      VellomarWeb.syncing = false;
    });
  },

  // Whether a copy to IndexedDB is still under way (the page's tests wait for it).
  vellomar_web_store_busy__deps: ['$VellomarWeb'],
  vellomar_web_store_busy: function() {
    return VellomarWeb.syncing ? 1 : 0;
  },

  // The canvas keeps the shape the game asked for (width:height), as large as the page
  // allows, and follows the page's size.
  vellomar_web_fit_canvas: function(selector, width, height) {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    var fit = function() {
      var scale = Math.min(window.innerWidth / width, window.innerHeight / height);
      canvas.style.width = Math.floor(width * scale) + 'px';
      canvas.style.height = Math.floor(height * scale) + 'px';
    };
    window.addEventListener('resize', fit);
    fit();
  },

  // What went wrong, on the page itself: a player does not read the console.
  vellomar_web_show_problem: function(text) {
    var note = document.createElement('div');
    note.textContent = UTF8ToString(text);
    note.style.cssText = 'position:absolute;left:0;right:0;top:40%;text-align:center;' +
                         'color:#e8e8f0;font:18px sans-serif;padding:0 24px';
    document.body.appendChild(note);
  },

  vellomar_web_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  // The canvas's box in the page, for mapping pointer positions: left, top, width, height.
  vellomar_web_canvas_box: function(selector, out) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var box = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 1, height: 1};
    HEAPF64[(out >> 3) + 0] = box.left;
    HEAPF64[(out >> 3) + 1] = box.top;
    HEAPF64[(out >> 3) + 2] = box.width;
    HEAPF64[(out >> 3) + 3] = box.height;
  },
});
