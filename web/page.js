// The page around the game: checks that the browser can run it, makes sure only one tab
// plays (they would share one save), shows the download's progress, starts the game's
// script, and offers the game's control interface as window.anglers.control(line).
"use strict";
(function () {
  var opened = performance.now();
  var loading = document.getElementById("loading");
  var bar = document.querySelector("#bar div");
  var message = document.getElementById("message");
  var notice = document.getElementById("notice");
  var canvas = document.getElementById("canvas");
  var noticeTimer = 0;

  function problem(text) {
    loading.style.display = "none";
    canvas.style.display = "none";
    message.textContent = text;
    message.style.display = "block";
    anglers.problem = text;
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.style.display = "block";
    anglers.notices.push(text);
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.style.display = "none"; }, 6000);
  }

  var ready;
  var anglers = window.anglers = {
    problem: "",
    notices: [],
    // Page open to the first frame the game played, in milliseconds.
    firstFrameMs: 0,
    ready: new Promise(function (resolve) { ready = resolve; }),
    control: function (line) {
      if (!window.Module || !Module.calledRun) return JSON.stringify({ error: "the game is not running" });
      return Module.ccall("anglers_control", "string", ["string"], [line]);
    },
    // Frame times of the page's own loop since measureFrames(finishDrawing) was called.
    measureFrames: function (finishDrawing) { Module._anglers_measure_frames(finishDrawing ? 1 : 0); },
    frameTime: function () {
      return { mean: Module._anglers_frame_ms(0), worst: Module._anglers_frame_ms(1), frames: Module._anglers_frame_ms(2) };
    },
    // A file the game wrote into the page's memory (a "screenshot" command's PNG).
    readFile: function (file) { return Module.FS.readFile(file); },
    savesFlushed: function () { return (Module.anglersPage && Module.anglersPage.savesFlushed) || 0; },
  };

  var probe = document.getElementById("safe");
  var sides = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];

  window.Module = {
    canvas: canvas,
    anglersPage: {
      problem: problem,
      notice: showNotice,
      safeInset: function (side) { return parseFloat(getComputedStyle(probe)[sides[side]]) || 0; },
      running: function () {
        anglers.firstFrameMs = performance.now() - opened;
        loading.style.display = "none";
        ready();
      },
    },
    setStatus: function (text) {
      var m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || "");
      if (m && +m[2] > 0) bar.style.width = Math.round((100 * m[1]) / m[2]) + "%";
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { problem("The game stopped: " + what); },
  };

  var noWebGL2 = "This browser cannot show Merge Anglers: it needs WebGL 2. Try a current Chrome, Firefox or Safari.";

  // The game's script starts its downloads as soon as it runs; the canvas's WebGL 2 context
  // is made meanwhile, with the attributes the game asks for (the game then finds it made).
  // Making the first context can take the browser most of a second.
  function start() {
    var script = document.createElement("script");
    script.src = "anglers.js";
    script.onerror = function () { problem("The game could not be downloaded. Reload the page to try again."); };
    script.onload = function () {
      var context = null;
      try {
        context = canvas.getContext("webgl2", { alpha: true, depth: false, stencil: false, antialias: false });
      } catch (e) {}
      if (!context) problem(noWebGL2);
    };
    document.body.appendChild(script);
  }

  var elsewhere = "Merge Anglers is already open in another tab or window of this browser. Play it there, or close it and reload this page.";

  // The Web Locks API holds the lock until the tab closes; where it is missing (a page
  // that is not a secure context) the tabs ask one another over a broadcast channel.
  function playAlone(play) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request("merge-anglers", { ifAvailable: true }, function (lock) {
        if (!lock) { problem(elsewhere); return; }
        play();
        return new Promise(function () {});  // held for the life of the page
      });
      return;
    }
    if (!window.BroadcastChannel) { play(); return; }
    var channel = new BroadcastChannel("merge-anglers");
    var answered = false;
    channel.onmessage = function (event) {
      if (event.data === "here") answered = true;
      if (event.data === "who" && playing) channel.postMessage("here");
    };
    var playing = false;
    channel.postMessage("who");
    setTimeout(function () {
      if (answered) { problem(elsewhere); return; }
      playing = true;
      play();
    }, 250);
  }

  if (!window.WebGL2RenderingContext) {
    problem(noWebGL2);
    return;
  }
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
  window.addEventListener("pagehide", function () {
    if (window.Module && Module.calledRun) Module._anglers_set_hidden(1);
  });
  window.addEventListener("pageshow", function (e) {
    if (e.persisted && window.Module && Module.calledRun && !document.hidden) Module._anglers_set_hidden(0);
  });
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch(function () {});
  }
  playAlone(start);
})();
