// The screen reader's page beside the canvas: what the terminal reads, kept in the page's own
// elements for TalkBack, VoiceOver and the like. The status, each result as it happens in a
// live log, and every choice of the screen as a real button (a field as a text box) that is
// pressed by the game as a tap would press it. It is out of sight: sighted players see the
// canvas alone. The game sends its reading (Module.campusReading) when asked and settled.
'use strict';

(function () {
  var root = document.createElement('div');
  root.id = 'reader';
  root.className = 'unseen';
  var status = document.createElement('section');
  status.id = 'readerStatus';
  status.setAttribute('aria-label', 'Status');
  var log = document.createElement('div');
  log.id = 'readerLog';
  log.setAttribute('role', 'log');
  log.setAttribute('aria-live', 'polite');
  log.setAttribute('aria-label', 'What happens');
  var choices = document.createElement('section');
  choices.id = 'readerChoices';
  choices.setAttribute('aria-label', 'Choices');
  root.appendChild(status);
  root.appendChild(log);
  root.appendChild(choices);
  document.body.insertBefore(root, document.body.firstChild);
  // Keys pressed on these elements (Enter or Space on a button) are theirs: the game's own
  // keys must not act on them a second time.
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    root.addEventListener(type, function (e) { e.stopPropagation(); });
  });
  var canvas = document.getElementById('canvas');
  if (canvas) canvas.setAttribute('aria-hidden', 'true');

  var heard = {};         // key -> text of what the log has said
  var shownStatus = '';
  var buttons = {};       // key -> its element, kept while the choice stays (and its focus)
  var kLogKept = 60;

  // A text handed to the game for the length of a call (page.js, loaded before this).
  function withText(text, use) { return window.campusWithText(text, use); }
  function choose(key, text) {
    withText(key, function (k) {
      withText(text || '', function (t) { Module._campus_page_choose(k, t); });
    });
  }

  function say(lines) {
    lines.forEach(function (text) {
      var p = document.createElement('p');
      p.textContent = text;
      log.appendChild(p);
    });
    while (log.childNodes.length > kLogKept) log.removeChild(log.firstChild);
  }

  function showStatus(lines) {
    var joined = lines.join('\n');
    if (joined === shownStatus) return;
    shownStatus = joined;
    status.textContent = '';
    lines.forEach(function (text) {
      var p = document.createElement('p');
      p.textContent = text;
      status.appendChild(p);
    });
  }

  function element(c) {
    if (c.field) {
      var label = document.createElement('label');
      var name = document.createElement('span');
      var input = document.createElement('input');
      input.type = 'text';
      input.addEventListener('change', function () { choose(label.dataset.key, input.value); });
      label.appendChild(name);
      label.appendChild(input);
      return label;
    }
    var b = document.createElement('button');
    b.type = 'button';
    b.addEventListener('click', function () { choose(b.dataset.key, ''); });
    return b;
  }
  function update(el, c) {
    el.dataset.key = c.key;
    if (c.field) {
      var name = c.text.replace(/: .*$/, '');
      el.firstChild.textContent = name;
      var input = el.lastChild;
      input.setAttribute('aria-label', name);
      if (document.activeElement !== input) input.value = c.value || '';
      return;
    }
    if (el.textContent !== c.text) el.textContent = c.text;
    var off = / \((not yet possible|not possible now|chosen)\)$/.test(c.text);
    el.setAttribute('aria-disabled', off ? 'true' : 'false');
  }
  function showChoices(list) {
    var now = {};
    var order = [];
    list.forEach(function (c) {
      var el = buttons[c.key];
      if (!el || !!c.field !== (el.tagName === 'LABEL')) el = element(c);
      update(el, c);
      now[c.key] = el;
      order.push(el);
    });
    Object.keys(buttons).forEach(function (k) {
      if (!now[k] && buttons[k].parentNode) buttons[k].parentNode.removeChild(buttons[k]);
    });
    order.forEach(function (el, i) {
      if (choices.childNodes[i] !== el) choices.insertBefore(el, choices.childNodes[i] || null);
    });
    buttons = now;
  }

  var first = true;
  // Called from inside the game's loop: whatever goes wrong here must not end the game.
  Module.campusReading = function (reading) {
    try {
      read(reading);
    } catch (e) {
      console.error('campus-days: the screen reader\'s page missed a reading: ' + e);
    }
  };
  function read(reading) {
    showStatus(reading.status || []);
    // The log reads what is new since the last reading: a pop-up's text, the new lines.
    var fresh = [], seen = {};
    (reading.said || []).forEach(function (line) {
      seen[line.key] = line.text;
      if (heard[line.key] !== line.text) fresh.push(line.text);
    });
    heard = seen;
    if (!first) say(fresh);
    else say(fresh.slice(-3));
    first = false;
    showChoices(reading.choices || []);
  }

  // Asked for a few times a second; the game answers once it is settled.
  setInterval(function () {
    if (typeof Module !== 'undefined' && Module.calledRun && Module._campus_page_read &&
        document.visibilityState !== 'hidden')
      Module._campus_page_read();
  }, 300);
})();
