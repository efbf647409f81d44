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
  //
  // The copy is kept as blocks of BLOCK bytes ('blocks', keyed [file, block number]) and one
  // record of what the files are ('files' → 'life': each file's size, the folders, and a
  // generation counted up by each copy). A copy puts only the blocks written since the last
  // copy that was kept, and the record, in one transaction: a closed tab or a crash mid-copy
  // leaves the copy before it, whole. Writes are noted as they happen (FS.write is wrapped);
  // a file replaced by another (a restored backup) is copied whole. SQLite's -shm index is
  // left out: it is rebuilt from the write-ahead log when the save is opened.
  // Earlier builds kept each file whole in emscripten's IDBFS layout (a database named after
  // the folder); such a copy is read once, kept in blocks, and then deleted.
  var BLOCK = 1024;
  var storeName = 'campus-days-saves', earlierName = saveDir;
  var store = null;       // the open database
  var kept = {};          // each file as the last kept copy has it: { ino, size }
  var keptGeneration = 0; // that copy's generation
  var earlierLeft = false;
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
  function blocksOf(size) { return Math.ceil(size / BLOCK); }
  function kindOf(path) {
    try { return FS.stat(path); } catch (e) { return null; }
  }
  function keptFile(rel) { return !/-shm$/.test(rel); }
  // Notes which blocks of a file a write or a change of its length touches (on its node: a
  // file put in another's place is another node, and copied whole).
  function noteChanged(node, from, to) {
    var changed = node.campusChanged || (node.campusChanged = new Set());
    for (var b = Math.floor(from / BLOCK), end = blocksOf(to); b < end; b++) changed.add(b);
  }
  function noteWrites() {
    var write = FS.write, truncate = FS.truncate;
    FS.write = function (stream, buffer, offset, length, position) {
      var n = write.apply(this, arguments);
      if (n > 0 && stream.node) {
        var at = typeof position === 'number' ? position : stream.position - n;
        noteChanged(stream.node, at, at + n);
      }
      return n;
    };
    FS.truncate = function (path, len) {
      var node = typeof path === 'string' ? FS.lookupPath(path, { follow: true }).node : path;
      var before = node && node.usedBytes;
      truncate.apply(this, arguments);
      if (typeof before === 'number' && before !== len)
        noteChanged(node, Math.min(before, len), Math.max(before, len));
    };
  }
  // The files and folders under the save folder now: { files: { rel: stat }, dirs: [rel] }.
  function filesNow() {
    var out = { files: {}, dirs: [] };
    var todo = [''];
    while (todo.length) {
      var rel = todo.pop();
      FS.readdir(saveDir + rel).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var sub = rel + '/' + name, st = kindOf(saveDir + sub);
        if (!st) return;
        if (FS.isDir(st.mode)) { out.dirs.push(sub); todo.push(sub); }
        else if (FS.isFile(st.mode) && keptFile(sub)) out.files[sub] = st;
      });
    }
    return out;
  }
  function readBlock(path, b, size) {
    var bytes = new Uint8Array(Math.min(BLOCK, size - b * BLOCK));
    var stream = FS.open(path, 'r');
    try { FS.read(stream, bytes, 0, bytes.length, b * BLOCK); } finally { FS.close(stream); }
    return bytes;
  }
  // What a copy puts and deletes to make the stored copy (as `kept`, or none when `whole`) the
  // files as they are now. Read at once: the game never waits inside a save, so the files are
  // as one save left them. Takes the noted writes; `undo` gives them back.
  function changesNow(whole) {
    var now = filesNow(), puts = [], drops = [], taken = [], record = { files: {}, dirs: now.dirs };
    var sizes = {};
    Object.keys(now.files).forEach(function (rel) {
      var st = now.files[rel], path = saveDir + rel, node = FS.lookupPath(path).node;
      var before = whole ? null : kept[rel], count = blocksOf(st.size);
      var changed = node.campusChanged || new Set();
      node.campusChanged = new Set();
      taken.push([node, changed]);
      var which = [];
      if (!before || before.ino !== st.ino) {
        for (var b = 0; b < count; b++) which.push(b);
      } else {
        changed.forEach(function (b) { if (b < count) which.push(b); });
        if (before.size !== st.size)  // the block the old end was in, and all after it
          for (var e = Math.floor(Math.min(before.size, st.size) / BLOCK); e < count; e++)
            if (!changed.has(e)) which.push(e);
      }
      which.forEach(function (b) { puts.push([[rel, b], readBlock(path, b, st.size)]); });
      if (!before || blocksOf(before.size) > count) drops.push([rel, count]);
      record.files[rel] = st.size;
      sizes[rel] = { ino: st.ino, size: st.size };
    });
    Object.keys(kept).forEach(function (rel) { if (!sizes[rel]) drops.push([rel, 0]); });
    return { puts: puts, drops: drops, record: record, kept: sizes,
             undo: function () {
               taken.forEach(function (t) {
                 t[1].forEach(function (b) { noteChanged(t[0], b * BLOCK, b * BLOCK + 1); });
               });
             } };
  }
  // One copy, in one transaction; done(error) once it is kept or refused.
  function copy(done) {
    var tx, changes = null, finished = false;
    function end(err) {
      if (finished) return;
      finished = true;
      // A refused copy's blocks go with the next one; one that failed before it knew its
      // blocks has the next one copy everything.
      if (err && changes) changes.undo();
      else if (err) keptGeneration = -1;
      if (!err) {
        kept = changes.kept;
        keptGeneration = changes.record.generation;
      }
      done(err);
    }
    try {
      tx = store.transaction(['blocks', 'files'], 'readwrite');
    } catch (e) {
      return end(e);
    }
    tx.oncomplete = function () { end(null); };
    tx.onabort = tx.onerror = function () { end(tx.error || new Error('the copy was abandoned')); };
    var asked = tx.objectStore('files').get('life');
    asked.onsuccess = function () {
      try {
        var stored = asked.result;
        // Another tab (a browser without Web Locks) may have kept a copy since: all of it then.
        var whole = !stored || stored.generation !== keptGeneration || stored.block !== BLOCK;
        changes = changesNow(whole);
        changes.record.generation = (stored ? stored.generation : 0) + 1;
        changes.record.block = BLOCK;
        var blocks = tx.objectStore('blocks');
        if (whole) blocks.clear();
        changes.drops.forEach(function (d) {
          blocks.delete(IDBKeyRange.bound([d[0], d[1]], [d[0], Infinity]));
        });
        changes.puts.forEach(function (p) { blocks.put(p[1], p[0]); });
        tx.objectStore('files').put(changes.record, 'life');
      } catch (e) {
        try { tx.abort(); } catch (ignored) {}
        end(e);
      }
    };
  }
  function keepSavedFiles() {
    // A tab that only looks at the life another tab plays never writes it.
    if (!page.mounted || !page.holdsLife) return;
    if (syncing) { again = true; return; }
    syncing = page.syncing = true;
    copy(function (err) {
      syncing = page.syncing = false;
      page.syncError = !err ? '' : err.name && err.message ? err.name + ': ' + err.message
                                                            : String(err);
      if (err) console.warn('campus-days: the browser did not keep the save: ' + page.syncError);
      else page.syncs++;
      tellGame(function () {
        withText(page.syncError, function (at) { Module._campus_page_kept(at); });
      });
      if (!err) {
        askToPersist();
        if (earlierLeft) forgetEarlier();
      }
      if (again) { again = false; keepSavedFiles(); }
    });
  }
  function request(req, then, failed) {
    req.onsuccess = function () { then(req.result); };
    req.onerror = function (e) { e.preventDefault(); failed(req.error); };
  }
  // The stored copy: { files: { rel: bytes }, dirs, generation }, or null when there is none.
  function readStored(then, failed) {
    var tx = store.transaction(['blocks', 'files'], 'readonly');
    var blocks = tx.objectStore('blocks');
    request(tx.objectStore('files').get('life'), function (record) {
      if (!record) return then(null);
      request(blocks.getAllKeys(), function (keys) {
        request(blocks.getAll(), function (values) {
          var files = {};
          try {
            Object.keys(record.files).forEach(function (rel) {
              files[rel] = new Uint8Array(record.files[rel]);
              files[rel].missing = blocksOf(record.files[rel]);
            });
            keys.forEach(function (key, i) {
              var bytes = files[key[0]], at = key[1] * (record.block || BLOCK);
              if (!bytes || at >= bytes.length) return;  // left over: not the copy's
              var want = Math.min(record.block || BLOCK, bytes.length - at);
              if (values[i].length !== want)
                throw new Error(key[0] + ': block ' + key[1] + ' holds ' + values[i].length +
                                ' bytes, not ' + want);
              bytes.set(values[i], at);
              bytes.missing--;
            });
            Object.keys(files).forEach(function (rel) {
              if (files[rel].missing) throw new Error(rel + ' lacks ' + files[rel].missing + ' blocks');
            });
          } catch (e) {
            return failed(e);
          }
          then({ files: files, dirs: record.dirs || [], generation: record.generation });
        }, failed);
      }, failed);
    }, failed);
  }
  // The earlier builds' copy, if there is one (opened without making it): its files as above.
  function readEarlier(then, failed) {
    var req = indexedDB.open(earlierName);
    req.onupgradeneeded = function () { req.transaction.abort(); };  // none: make none
    req.onerror = function (e) { e.preventDefault(); then(null); };
    req.onsuccess = function () {
      var db = req.result, out = { files: {}, dirs: [] };
      try {
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return then(null); }
        var all = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
        request(all.getAllKeys(), function (keys) {
          request(all.getAll(), function (values) {
            db.close();
            keys.forEach(function (key, i) {
              var rel = String(key).slice(saveDir.length), v = values[i] || {};
              if (rel.charAt(0) !== '/') return;
              if (FS.isDir(v.mode)) out.dirs.push(rel);
              else if (FS.isFile(v.mode) && v.contents && keptFile(rel))
                out.files[rel] = new Uint8Array(v.contents);
            });
            then(out);
          }, function (e) { db.close(); failed(e); });
        }, function (e) { db.close(); failed(e); });
      } catch (e) {
        db.close();
        failed(e);
      }
    };
  }
  function forgetEarlier() {
    earlierLeft = false;
    try {
      indexedDB.deleteDatabase(earlierName);
    } catch (e) {
      console.warn('campus-days: the earlier copy of the saves stays: ' + e);
    }
  }
  // The stored copy into the save folder. Its files are as the copy keeps them; one from the
  // earlier layout is copied whole the first time.
  function unpack(copyOf, fromEarlier) {
    copyOf.dirs.forEach(function (rel) { FS.mkdirTree(saveDir + rel); });
    kept = {};
    Object.keys(copyOf.files).forEach(function (rel) {
      var path = saveDir + rel;
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, copyOf.files[rel]);
      var node = FS.lookupPath(path).node, st = FS.stat(path);
      node.campusChanged = null;
      if (!fromEarlier) kept[rel] = { ino: st.ino, size: st.size };
    });
    keptGeneration = fromEarlier ? 0 : copyOf.generation;
  }
  function mountSaves() {
    try {
      if (!window.indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mkdirTree(saveDir);
      noteWrites();
    } catch (e) {
      console.warn('campus-days: no lasting storage in this browser; the life ends with the page: ' + e);
      page.lasting = false;
      return;
    }
    addRunDependency('saved-life');
    var failed = function (err) {
      console.warn('campus-days: the saved life could not be read back: ' +
                   (err && err.message ? err.message : err));
      page.lasting = false;
      page.mounted = false;
      removeRunDependency('saved-life');
    };
    var opening = indexedDB.open(storeName, 1);
    opening.onupgradeneeded = function () {
      opening.result.createObjectStore('blocks');
      opening.result.createObjectStore('files');
    };
    request(opening, function (db) {
      store = db;
      // Another tab's newer build asking for a newer layout: this one lets go.
      db.onversionchange = function () { db.close(); };
      try {
        readStored(function (copyOf) {
          if (copyOf) {
            unpack(copyOf, false);
            page.mounted = true;
            earlierLeft = true;  // gone once a copy of this visit is kept
            return removeRunDependency('saved-life');
          }
          readEarlier(function (earlier) {
            if (earlier) {
              unpack(earlier, true);
              earlierLeft = true;
            }
            page.mounted = true;
            removeRunDependency('saved-life');
          }, failed);
        }, failed);
      } catch (e) {
        failed(e);
      }
    }, failed);
  }
  // For the browser test: the stored copy against the files in memory, what differs (none:
  // []); and the stored copy's files, each as its size and a hash of its bytes.
  function stored() {
    return new Promise(function (resolve, reject) {
      readStored(function (copyOf) { resolve(copyOf ? copyOf.files : {}); }, reject);
    });
  }
  page.storedDiffers = function () {
    return stored().then(function (files) {
      var now = filesNow().files, said = [];
      Object.keys(now).forEach(function (rel) {
        if (!files[rel]) return said.push(rel + ' is not stored');
        var bytes = FS.readFile(saveDir + rel), theirs = files[rel];
        if (bytes.length !== theirs.length)
          return said.push(rel + ' is stored with ' + theirs.length + ' bytes, not ' + bytes.length);
        for (var i = 0; i < bytes.length; i++)
          if (bytes[i] !== theirs[i]) return said.push(rel + ' differs at byte ' + i);
      });
      Object.keys(files).forEach(function (rel) { if (!now[rel]) said.push(rel + ' is gone'); });
      return said;
    });
  };
  page.storedFiles = function () {
    return stored().then(function (files) {
      var out = {};
      Object.keys(files).forEach(function (rel) {
        var h = 2166136261, bytes = files[rel];
        for (var i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 16777619);
        out[rel] = bytes.length + ' bytes, ' + (h >>> 0).toString(16);
      });
      return out;
    });
  };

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
      if (!response.body || typeof ReadableStream === 'undefined' || fromWorker()) return response;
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
  function fromWorker() { return workers && !!navigator.serviceWorker.controller; }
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
