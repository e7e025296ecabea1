// The page's side that needs the game's file system and sound, placed inside the game's
// script: the save folder on IndexedDB, read back before the game starts and taken to
// storage when the game asks; sound resumed on the first touch.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("anglers-save");
  FS.syncfs(true, function (error) {
    if (error) Module.anglersPage.notice("Saved progress could not be read from this browser; the game starts afresh.");
    removeRunDependency("anglers-save");
  });
});

Module.anglersPage = Module.anglersPage || {};

// One flush at a time; a save that comes during one is taken by another right after.
Module.anglersPage.flushSaves = (function () {
  var busy = false, again = false;
  function flush() {
    busy = true;
    again = false;
    FS.syncfs(false, function (error) {
      busy = false;
      Module.anglersPage.savesFlushed = (Module.anglersPage.savesFlushed || 0) + 1;
      if (error) Module.anglersPage.notice("Progress could not be saved in this browser (private mode or full storage); the game goes on.");
      if (again) flush();
    });
  }
  return function () {
    if (busy) again = true;
    else flush();
  };
})();

Module.anglersPage.startSoundOnFirstTouch = function () {
  var events = ["touchend", "pointerup", "mousedown", "keydown"];
  function resume() {
    var context = typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx;
    if (!context) return;
    if (context.state !== "running") context.resume();
    events.forEach(function (name) { document.removeEventListener(name, resume, true); });
  }
  events.forEach(function (name) { document.addEventListener(name, resume, true); });
};
