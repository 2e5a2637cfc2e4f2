// The page's own script: starts the game module and gives the page an API,
// window.quarry, through which tests and tools drive it:
//   quarry.run(lines)  runs script lines as quarry-headless does and returns
//                      their output; throws Error('line N: ...') on a bad line
//   quarry.exportSave()      the save's text, the same as the desktop's save file
//   quarry.importSave(text)  plays on from that text, the game it replaces kept as a
//                            backup; throws the sentence that refuses a text that is no whole save
//   quarry.stats()     frames drawn, their CPU time, label pictures made,
//                      heap allocations, the first frame's time from navigation
//   quarry.compareWithWhole()  pixels where the canvas differs from the last
//                      picture drawn whole (the canvas draws only what changed)
// The developer keys (K, M, L, A) reach the game only when the page's address
// asks for them: index.html?developer. Scripts always have them.
// Once the game shows, the page's service worker (quarry-sw.js) keeps the
// site for playing offline; when a new version of the site has come, a small
// notice offers a reload, never while the bonus video plays.
var Module = {
  noExitRuntime: true,
  print: function(text) { console.log(text); },
  printErr: function(text) { console.warn(text); },
  postRun: [function() {
    var status = document.getElementById('status');
    if (status) status.remove();
    window.quarry.ready = true;
  }],
};

window.quarry = {
  ready: false,
  updateReady: false,  // a new version of the site waits for a reload
  run: function(lines) {
    var n = Module.lengthBytesUTF8(lines) + 1, p = Module._malloc(n);
    Module.stringToUTF8(lines, p, n);
    var out = Module._quarry_script(p);
    Module._free(p);
    if (out === 0) {
      var error = new Error(Module.UTF8ToString(Module._quarry_script_error()));
      error.output = Module.UTF8ToString(Module._quarry_script_output());
      throw error;
    }
    return Module.UTF8ToString(out);
  },
  exportSave: function() { return Module.UTF8ToString(Module._quarry_save_export()); },
  importSave: function(text) {
    var n = Module.lengthBytesUTF8(text) + 1, p = Module._malloc(n);
    Module.stringToUTF8(text, p, n);
    var error = Module._quarry_save_import(p);
    Module._free(p);
    if (error !== 0) throw new Error(Module.UTF8ToString(error));
  },
  stats: function() {
    return {
      frames: Module._quarry_stats(0),
      frameMs: Module._quarry_stats(1),
      longestFrameMs: Module._quarry_stats(2),
      labelsMade: Module._quarry_stats(3),
      allocations: Module._quarry_allocations(),
      firstFrameMs: window.quarryFirstFrameMs,
      clipsMade: window.quarryClips || 0,
    };
  },
  resetStats: function() { Module._quarry_stats_reset(); },
  compareWithWhole: function() { return Module._quarry_compare_with_whole(); },
};

(function() {
if (!('serviceWorker' in navigator)) return;
var notice = document.getElementById('update'), waiting = null, reloading = false;
function show() {
  // The notice waits for the bonus video to end.
  if (notice && waiting && !window.quarryVideoShowing && !reloading) notice.hidden = false;
}
function offer(registration) {
  // A worker waits only when an older one runs this page: a new version.
  if (!registration.waiting || !navigator.serviceWorker.controller) return;
  waiting = registration.waiting;
  window.quarry.updateReady = true;
  show();
}
window.addEventListener('quarry-video', function() {
  if (window.quarryVideoShowing) {
    if (notice) notice.hidden = true;
  } else {
    show();
  }
});
if (notice) {
  document.getElementById('update-reload').addEventListener('click', function() {
    if (!waiting) return;
    reloading = true;
    notice.hidden = true;
    waiting.postMessage('quarry-update');
  });
  document.getElementById('update-later').addEventListener('click', function() { notice.hidden = true; });
}
// The new worker takes over once asked to: the page then loads again from
// the new version's files (the save is committed as the page goes).
navigator.serviceWorker.addEventListener('controllerchange', function() {
  if (reloading) window.location.reload();
});
// Not before the game shows, so that the first visit's download is the
// game's own first.
window.addEventListener('quarry-first-frame', function() {
  navigator.serviceWorker.register('quarry-sw.js')
      .then(function(registration) {
        window.quarry.serviceWorker = registration;
        offer(registration);
        registration.addEventListener('updatefound', function() {
          var worker = registration.installing;
          if (!worker) return;
          worker.addEventListener('statechange', function() {
            if (worker.state === 'installed') offer(registration);
          });
        });
        // A page left open looks for a new version when it shows again,
        // and every hour.
        var look = function() { registration.update().catch(function() {}); };
        document.addEventListener('visibilitychange', function() {
          if (!document.hidden) look();
        });
        setInterval(look, 3600 * 1000);
      })
      .catch(function(err) { console.warn('quarry: the game cannot be kept for playing offline: ' + err.message); });
}, {once: true});
})();
