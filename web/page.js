// The page around the game: loads its files with a progress bar, keeps the saved life in the
// browser's storage (one tab at a time: a Web Lock holds it), has the files kept for a start
// without the network, and brings up the phone's keyboard for the game's fields.
//   ?seed=N      a repeatable life (as campus-days --seed N)
//   ?verbose     the game's diagnostic lines in the console
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var keyboard = document.getElementById('keyboard');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var statusLine = document.getElementById('status');
  var params = new URLSearchParams(location.search);
  // Where the game keeps its life: its data folder under the browser's home folder.
  var saveDir = '/home/web_user/.local/share/campus-days';

  var args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('verbose')) args.push('--verbose');

  function say(text) { statusLine.textContent = text; }
  function failed(text) {
    loading.classList.remove('gone');
    say(text);
  }

  // --- Saving: the files live in memory; IndexedDB keeps a copy between visits. Each copy's
  // outcome goes to the game: one the browser refuses (its quota, a private window, storage
  // taken away) shows there as a failed save, "Not saved", until a copy is kept again.
  var syncing = false, again = false;
  var page = window.campusPage = { syncs: 0, syncing: false, syncError: '', holdsLife: true,
                                   lasting: true, persisted: false };
  function tellGame(what) {
    if (Module.calledRun) what();
  }
  function tellStorage() {
    tellGame(function () {
      Module._campus_page_storage(page.lasting ? 1 : 0, page.persisted ? 1 : 0);
    });
  }
  // Asked once, when the first life is kept: that the browser not clear the storage by itself.
  var askedToPersist = false;
  function askToPersist() {
    if (askedToPersist || page.persisted || !navigator.storage || !navigator.storage.persist) return;
    askedToPersist = true;
    navigator.storage.persist().then(function (granted) {
      page.persisted = !!granted;
      tellStorage();
    }, function () {});
  }
  function keepSavedFiles() {
    // A tab that only looks at the life another tab plays never writes it.
    if (!page.mounted || !page.holdsLife) return;
    if (syncing) { again = true; return; }
    syncing = page.syncing = true;
    var done = function (err) {
      syncing = page.syncing = false;
      page.syncError = !err ? '' : err.name && err.message ? err.name + ': ' + err.message
                                                            : String(err);
      if (err) console.warn('campus-days: the browser did not keep the save: ' + page.syncError);
      else page.syncs++;
      tellGame(function () {
        withText(page.syncError, function (at) { Module._campus_page_kept(at); });
      });
      if (!err) askToPersist();
      if (again) { again = false; keepSavedFiles(); }
    };
    try {
      FS.syncfs(false, done);
    } catch (e) {
      done(e);
    }
  }
  function mountSaves() {
    try {
      if (!window.indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mkdirTree(saveDir);
      FS.mount(IDBFS, {}, saveDir);
    } catch (e) {
      console.warn('campus-days: no lasting storage in this browser; the life ends with the page: ' + e);
      page.lasting = false;
      return;
    }
    addRunDependency('saved-life');
    FS.syncfs(true, function (err) {
      if (err) {
        console.warn('campus-days: the saved life could not be read back: ' + err);
        page.lasting = false;
      }
      page.mounted = !err;
      removeRunDependency('saved-life');
    });
  }
  // Whether the browser promised to keep the storage (asked later, with the first life kept).
  function readPersisted() {
    if (!navigator.storage || !navigator.storage.persisted) return;
    addRunDependency('persisted');
    navigator.storage.persisted().then(function (yes) {
      page.persisted = !!yes;
    }, function () {}).then(function () { removeRunDependency('persisted'); });
  }
  // One game per browser: a tab holds the life with a Web Lock for as long as it plays (the
  // browser lets go when the tab closes, however it closes). A second tab opens the life to
  // look at only, as a second game on one save folder does.
  function holdLife() {
    if (!navigator.locks || !navigator.locks.request) return;
    addRunDependency('life-lock');
    navigator.locks.request('campus-days-life', { ifAvailable: true }, function (lock) {
      page.holdsLife = !!lock;
      if (!lock) ENV.CAMPUS_LIFE_HELD_ELSEWHERE = '1';
      removeRunDependency('life-lock');
      // Held until the page goes.
      return lock ? new Promise(function () {}) : null;
    }).catch(function (e) {
      console.warn('campus-days: the life could not be locked: ' + e);
      removeRunDependency('life-lock');
    });
  }
  // A phone may drop a hidden tab without a word: keep what is saved whenever the page goes.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keepSavedFiles();
  });
  window.addEventListener('pagehide', keepSavedFiles);

  // --- Calls into the game. Not through ccall: while the game's loop sleeps (between
  // frames) ccall would wait for the loop to end, which it never does.
  function withText(text, use) {
    var size = Module.lengthBytesUTF8(text) + 1;
    var at = Module._malloc(size);
    try {
      Module.stringToUTF8(text, at, size);
      return use(at);
    } finally {
      Module._free(at);
    }
  }
  // The screen reader's page (reader.js) calls into the game the same way.
  window.campusWithText = withText;
  function type(backspaces, text) {
    withText(text, function (at) { Module._campus_page_type(backspaces, at); });
  }
  // What is on the screen, and where a button is: for the browser test (tests/web).
  page.screen = function () { return JSON.parse(Module.UTF8ToString(Module._campus_page_screen())); };
  page.scrolled = function (x, y) { return JSON.parse(Module.UTF8ToString(Module._campus_page_scrolled(x, y))); };
  page.locate = function (name) {
    return withText(name, function (at) {
      return JSON.parse(Module.UTF8ToString(Module._campus_page_locate(at)));
    });
  };

  // --- Files for the player: a backup or the hall's CSV goes out as a download, and one comes
  // in through the browser's file picker, copied among the game's files for it to read.
  function offerFile(path, name) {
    try {
      var bytes = FS.readFile(path);
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
      page.offered = { name: name, size: bytes.length };
      return 1;
    } catch (e) {
      console.warn('campus-days: the file could not be offered: ' + e);
      return 0;
    }
  }
  var picker = null;
  function chooseFile(accept) {
    if (!picker) {
      picker = document.createElement('input');
      picker.type = 'file';
      picker.id = 'chooseFile';
      picker.style.display = 'none';
      document.body.appendChild(picker);
      var told = function (path) {
        page.choosing = false;
        withText(path, function (at) { Module._campus_page_chosen(at); });
      };
      picker.addEventListener('change', function () {
        var file = picker.files && picker.files[0];
        picker.value = '';
        if (!file) return told('');
        file.arrayBuffer().then(function (buffer) {
          FS.mkdirTree('/tmp/chosen');
          var path = '/tmp/chosen/' + file.name.replace(/[^A-Za-z0-9._-]/g, '_');
          FS.writeFile(path, new Uint8Array(buffer));
          told(path);
        }, function (e) {
          console.warn('campus-days: the chosen file could not be read: ' + e);
          told('');
        });
      });
      picker.addEventListener('cancel', function () { told(''); });
    }
    picker.accept = accept || '';
    page.choosing = true;
    picker.click();
    return 1;
  }

  // --- Typing: a hidden input holds the focused field's text; what changes in it (keys,
  // the phone's suggestions, accents, emoji) goes to the game as backspaces and new text.
  var wanted = null, last = [];
  // Letters as read (a base with its marks, an emoji sequence): the game's Backspace takes one
  // such letter, so the two count alike.
  var letters = typeof Intl !== 'undefined' && Intl.Segmenter ? new Intl.Segmenter() : null;
  function chars(s) {
    if (!letters) return Array.from(s);
    return Array.from(letters.segment(s), function (g) { return g.segment; });
  }
  function raise(field) {
    wanted = field;
    if (!field) {
      if (document.activeElement === keyboard) keyboard.blur();
      return;
    }
    var box = canvas.getBoundingClientRect();
    keyboard.style.left = (box.left + field.x) + 'px';
    keyboard.style.top = (box.top + field.y) + 'px';
    keyboard.style.width = Math.max(1, field.w) + 'px';
    keyboard.style.height = Math.max(1, field.h) + 'px';
    keyboard.value = field.text || '';
    last = chars(keyboard.value);
    keyboard.focus({ preventScroll: true });
    var end = keyboard.value.length;
    keyboard.setSelectionRange(end, end);
  }
  keyboard.addEventListener('input', function () {
    var now = chars(keyboard.value);
    var same = 0;
    while (same < now.length && same < last.length && now[same] === last[same]) same++;
    var back = last.length - same;
    var added = now.slice(same).join('');
    last = now;
    if (back > 0 || added) type(back, added);
  });
  // Backspace goes to the game as SDL's own key (which keeps it from the input): take the
  // character from the input too, so that the two stay alike.
  keyboard.addEventListener('keydown', function (e) {
    if (e.key === 'Backspace' && last.length > 0) {
      last = last.slice(0, -1);
      keyboard.value = last.join('');
    }
  });
  // Typed characters reach the game through 'input' above, not as SDL's own key presses.
  keyboard.addEventListener('keypress', function (e) { e.stopPropagation(); });
  // A tap elsewhere takes the focus from the input; while the game's field still has it, the
  // next touch gives it back (inside the touch, where phones allow a keyboard to come up).
  // A touch that ends on a field focuses the input at once, before the game has seen the
  // touch: some phones raise a keyboard only for a focus given inside the touch itself.
  function refocus(e) {
    if (wanted && document.activeElement !== keyboard) return raise(wanted);
    var touch = e.changedTouches && e.changedTouches[0];
    if (!touch || !Module._campus_page_field_at || document.activeElement === keyboard) return;
    var box = canvas.getBoundingClientRect();
    if (Module._campus_page_field_at(touch.clientX - box.left, touch.clientY - box.top)) {
      keyboard.value = '';
      last = [];
      keyboard.focus({ preventScroll: true });
    }
  }
  canvas.addEventListener('touchend', refocus);
  canvas.addEventListener('mouseup', refocus);

  // --- Loading: the program, its package and its script, all asked for at once, with a bar
  // for the bytes as they travel. A compressed file arrives unpacked, so what of it has come
  // is its share of the unpacked bytes (X-Unpacked-Length, from web/serve.py) times the bytes
  // sent; from a server that does not say, the unpacked bytes themselves are counted.
  var files = ['campus-days.wasm', 'campus-days.data', 'campus-days.js'];
  var got = {}, sent = {}, unpacked = {};
  function shown() {
    var have = 0, all = 0;
    files.forEach(function (f) {
      var whole = sent[f] || 0, arrived = got[f] || 0;
      if (whole && unpacked[f]) arrived = whole * Math.min(1, arrived / unpacked[f]);
      have += arrived;
      all += whole;
    });
    if (all > 0) progress.style.width = Math.min(100, 100 * have / all).toFixed(1) + '%';
    var mb = function (n) { return (n / 1048576).toFixed(1); };
    say(all > 0 ? 'Loading… ' + mb(Math.min(have, all)) + ' of ' + mb(all) + ' MB'
                : have > 0 ? 'Loading… ' + mb(have) + ' MB' : 'Loading…');
  }
  // The response with its body counted as it passes.
  function counted(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      sent[name] = Number(response.headers.get('Content-Length')) || 0;
      unpacked[name] = Number(response.headers.get('X-Unpacked-Length')) || sent[name];
      // From the worker's files (a page it controls) the bytes travel no network: the program's
      // own response then goes to the compiler, which keeps its compiled code for the next start.
      if (!response.body || typeof ReadableStream === 'undefined' || kept()) return response;
      var reader = response.body.getReader();
      var body = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (step) {
            if (step.done) return controller.close();
            got[name] = (got[name] || 0) + step.value.length;
            shown();
            controller.enqueue(step.value);
          });
        },
        cancel: function (why) { return reader.cancel(why); },
      });
      return new Response(body, { headers: { 'Content-Type':
                                             response.headers.get('Content-Type') || '' } });
    });
  }
  function kept() { return workers && !!navigator.serviceWorker.controller; }
  // The program is compiled while it arrives where the server names it as WebAssembly.
  function compiled(response) {
    var wasm = /^application\/wasm/.test(response.headers.get('Content-Type') || '');
    if (wasm && WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  }

  // The game draws through WebGL where the browser has it (sharp at the screen's own pixel
  // density); else in software, at one pixel a point (SDL's software frame has no more).
  function chooseRenderer() {
    var probe = document.createElement('canvas');
    var gl = null;
    try { gl = probe.getContext('webgl'); } catch (e) { gl = null; }
    if (gl) ENV.SDL_RENDER_DRIVER = 'opengles2';
    else ENV.SDL_VIDEO_HIGHDPI_DISABLED = '1';
    // A browser's present never waits for the screen: the game paces its own frames.
    ENV.SDL_RENDER_VSYNC = '0';
    page.renderer = gl ? 'webgl' : 'software';
  }

  var buffers = {};
  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [chooseRenderer, holdLife, mountSaves, readPersisted],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    getPreloadedPackage: function (name) { return buffers[name.split('/').pop()]; },
    // The program compiled meanwhile (loadTheGame), made one with the script's imports.
    instantiateWasm: function (imports, receive) {
      program.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      }).catch(function (e) { failed('The game did not load: ' + e.message); });
      return {};
    },
    onRuntimeInitialized: function () {
      // Before the game's first scene: the title says when nothing will be kept here.
      Module._campus_page_storage(page.lasting ? 1 : 0, page.persisted ? 1 : 0);
      progress.style.width = '100%';
      loading.classList.add('gone');
      canvas.focus();
    },
    onAbort: function (what) { failed('The game stopped: ' + what + '. Reload the page to go on.'); },
    campusKeyboard: raise,
    campusKeepSavedFiles: keepSavedFiles,
    campusOfferFile: offerFile,
    campusChooseFile: chooseFile,
  };
  window.addEventListener('error', function (e) { failed('The game stopped: ' + e.message); });

  // The files kept for a start without the network (web/sw.js); a page opened from a file or
  // a plain http address other than this machine has no worker, and plays as before. A newer
  // build the worker has kept meanwhile takes over at a start, before anything is loaded, and
  // the page starts again on its files: never the files of two builds in one page. The worker
  // is registered once the files are here (keepFiles), so that on a first visit its copies
  // do not share the network with the page's: it takes them from the browser's cache.
  var workers = 'serviceWorker' in navigator && window.isSecureContext;
  function withNewestFiles(load) {
    if (!workers) return load();
    navigator.serviceWorker.getRegistration().then(function (registration) {
      if (registration && registration.waiting && navigator.serviceWorker.controller) {
        say('Updating…');
        navigator.serviceWorker.addEventListener('controllerchange', function () {
          location.reload();
        });
        registration.waiting.postMessage('take over');
        return;
      }
      load();
    }, function () { load(); });
  }
  function keepFiles() {
    if (!workers) return;
    page.worker = navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function () { page.offlineReady = true; return true; }, function (e) {
      console.warn('campus-days: the files are not kept for offline: ' + e);
      return false;
    });
  }

  var program = null;
  function loadTheGame() {
    program = counted('campus-days.wasm').then(compiled);
    var data = counted('campus-days.data').then(function (r) { return r.arrayBuffer(); });
    var script = counted('campus-days.js').then(function (r) { return r.text(); });
    // The script runs once it and the package are here; the program may still be arriving.
    Promise.all([data, script]).then(function (both) {
      buffers['campus-days.data'] = both[0];
      var run = document.createElement('script');
      run.textContent = both[1];
      document.body.appendChild(run);
    }).catch(function (e) { failed('The game did not load: ' + e.message); });
    Promise.all([program, data, script]).then(function () {
      say('Starting…');
      keepFiles();
    }, function () {});
  }

  shown();
  withNewestFiles(loadTheGame);
})();
