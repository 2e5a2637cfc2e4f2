// The page's side of the Saves panel: a save downloaded as a file and put on
// the clipboard, the file picker, the paste box, and the browser asked to
// keep the page's storage. A save that comes in goes to the game through
// _quarry_save_incoming(source, name, written, text): source 0 a file, 1 a
// paste; written in seconds since the epoch, 0 when not known.
mergeInto(LibraryManager.library, {
  $QuarrySaves: {
    // One byte more than any save may be: a larger file is refused as too
    // large without being read whole.
    limit: 1048577,
    persistent: -1,
    asked: false,

    hand: function(source, name, written, text) {
      var put = function(s) {
        var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
        stringToUTF8(s, p, n);
        return p;
      };
      var namePtr = put(name), textPtr = put(text);
      Module['_quarry_save_incoming'](source, namePtr, written, textPtr);
      _free(namePtr);
      _free(textPtr);
    },

    // A box of the page's own over the canvas; its keys stay its own.
    box: function() {
      var box = document.getElementById('quarry-paste');
      if (box) return box;
      box = document.createElement('div');
      box.id = 'quarry-paste';
      box.className = 'quarry-box';
      box.style.cssText = 'position:fixed;inset:0;display:none;flex-direction:column;align-items:center;' +
          'justify-content:center;gap:12px;background:rgba(20,16,14,0.92);z-index:10;' +
          'font:16px sans-serif;color:#f4ecd8';
      var label = document.createElement('label');
      label.htmlFor = 'quarry-paste-text';
      label.textContent = 'Paste the text of a save here:';
      var text = document.createElement('textarea');
      text.id = 'quarry-paste-text';
      text.spellcheck = false;
      text.style.cssText = 'width:86vw;height:50vh;font:12px monospace;box-sizing:border-box';
      var row = document.createElement('div');
      row.style.cssText = 'display:flex;gap:16px';
      var button = function(id, caption, onClick) {
        var b = document.createElement('button');
        b.id = id;
        b.textContent = caption;
        b.style.cssText = 'font:18px sans-serif;padding:10px 22px';
        b.addEventListener('click', onClick);
        row.appendChild(b);
      };
      var close = function() {
        text.blur();
        box.style.display = 'none';
        text.value = '';
      };
      button('quarry-paste-ok', 'Check', function() {
        var value = text.value.substring(0, QuarrySaves.limit);
        close();
        QuarrySaves.hand(1, '', 0, value);
      });
      button('quarry-paste-cancel', 'Cancel', close);
      box.appendChild(label);
      box.appendChild(text);
      box.appendChild(row);
      document.body.appendChild(box);
      return box;
    },
  },

  quarry_saves_download__deps: ['$QuarrySaves'],
  quarry_saves_download: function(namePtr, textPtr) {
    var name = UTF8ToString(namePtr), text = UTF8ToString(textPtr);
    try {
      var url = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    } catch (err) {
      return 0;
    }
    // The clipboard answers later; only a refusal is told.
    var refused = function() { Module['_quarry_saves_clipboard_refused'](); };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(refused);
    } else {
      setTimeout(refused, 0);
    }
    return 1;
  },

  quarry_saves_pick__deps: ['$QuarrySaves'],
  quarry_saves_pick: function() {
    var input = document.getElementById('quarry-file');
    if (!input) {
      input = document.createElement('input');
      input.id = 'quarry-file';
      input.type = 'file';
      input.accept = '.txt,text/plain';
      input.style.display = 'none';
      input.addEventListener('change', function() {
        var file = input.files && input.files[0];
        input.value = '';
        if (!file) return;
        file.slice(0, QuarrySaves.limit)
            .text()
            .then(
                function(text) { QuarrySaves.hand(0, file.name, Math.floor(file.lastModified / 1000), text); },
                function() { QuarrySaves.hand(0, file.name, 0, ''); });
      });
      document.body.appendChild(input);
    }
    try {
      input.click();
    } catch (err) {
      return 0;
    }
    return 1;
  },

  quarry_saves_paste__deps: ['$QuarrySaves'],
  quarry_saves_paste: function() {
    var box = QuarrySaves.box();
    box.style.display = 'flex';
    document.getElementById('quarry-paste-text').focus();
    return 1;
  },

  quarry_storage_persist__deps: ['$QuarrySaves'],
  quarry_storage_persist: function() {
    if (QuarrySaves.asked) return;
    QuarrySaves.asked = true;
    var storage = navigator.storage;
    if (!storage || !storage.persist || !storage.persisted) {
      QuarrySaves.persistent = 0;
      return;
    }
    storage.persisted()
        .then(function(already) { return already || storage.persist(); })
        .then(
            function(granted) { QuarrySaves.persistent = granted ? 1 : 0; },
            function() { QuarrySaves.persistent = 0; });
  },

  quarry_storage_persistent__deps: ['$QuarrySaves'],
  quarry_storage_persistent: function() { return QuarrySaves.persistent; },
});
