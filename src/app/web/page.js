// The page's side of the browser build, run inside the game's module before main: the options
// from the address's query, the home folders on IndexedDB, the engine log to the console, the
// phone's keyboard, and `window.minibus` (the game's state for the page and for tests). The game's
// side is src/app/PageBridge.cpp.

(function () {
  var page = {};
  Module.minibusPage = page;

  var state = {
    scene: "",            // the active scene
    scenes: [],           // every loaded scene, the active one first (a drive: its map, "Gameplay")
    frames: 0,
    drivesFinished: 0,
    drivesSucceeded: 0,
    running: false,
    finished: false,      // true once the game has stopped (it quit, or a limit ended it)
    exitCode: null,
    profile: "",
    home: "",
    storage: "loading",   // "ready", or "unavailable" when the browser keeps no IndexedDB for us
    syncs: 0,             // times the home folders were written out to IndexedDB
    errors: [],           // the engine's error lines, as on the console
    times: {}             // milliseconds since the page's start: main, firstFrame, firstLobbyFrame
  };
  window.minibus = state;

  function showMessage(text) {
    if (Module.minibusShowMessage) Module.minibusShowMessage(text);
  }

  // --- options: the command line's, as ?name=value ------------------------------------------

  // Options with a value, by the same names as on the command line. Window sizes, screenshots and
  // content folders mean nothing in a page and are not taken.
  var valueOptions = ["scene", "route", "quit-after-drives", "account-server", "email-id-server", "signin-site",
                      "seconds", "frames"];
  var flagOptions = ["autopilot"];
  var query = new URLSearchParams(window.location.search);
  var args = [];
  var problems = [];
  query.forEach(function (value, name) {
    if (valueOptions.indexOf(name) >= 0) {
      args.push("--" + name, value);
    } else if (flagOptions.indexOf(name) >= 0) {
      if (/^(|1|true|yes|on)$/i.test(value)) args.push("--" + name);
      else if (!/^(0|false|no|off)$/i.test(value)) problems.push(name + "=" + value + " (use 1 or 0)");
    } else if (name !== "home") {
      console.info("minibus: the address option '" + name + "' is not one of the game's; ignored");
    }
  });
  // ?home=NAME plays a separate profile, with its own save, prefs and logs (the page's --home).
  var profile = query.has("home") ? query.get("home") : "default";
  if (!/^[A-Za-z0-9_-]{1,40}$/.test(profile)) {
    problems.push("home=" + profile + " (a profile name is 1 to 40 letters, digits, - or _)");
  }
  if (problems.length) {
    // Nothing starts, so no profile is touched by a mistyped address.
    Module.noInitialRun = true;
    var text = "These address options cannot be used: " + problems.join(", ") + ".";
    console.error("minibus: " + text);
    showMessage(text);
    return;
  }
  state.profile = profile;
  state.home = "/profiles/" + profile;
  args.push("--home", state.home);
  Module.arguments = args;

  // --- the engine log to the console ----------------------------------------------------------

  // The last lines printed before the first frame: what a run that cannot start said about it.
  var early = [];
  function remember(line) {
    if (state.frames) return;
    early.push(line);
    if (early.length > 6) early.shift();
  }
  Module.print = function (line) {
    remember(line);
    console.log(line);
  };
  Module.printErr = function (line) {
    remember(line);
    if (/^error: /.test(line) || /^minibus: /.test(line)) {
      console.error(line);
      if (state.errors.length < 100) state.errors.push(line);
    } else if (/^warning: /.test(line)) {
      console.warn(line);
    } else {
      console.log(line);
    }
  };

  // --- the home folders on IndexedDB ----------------------------------------------------------

  var syncing = false;
  var again = false;
  // One write-out at a time; changes that come meanwhile are taken by one more round after it.
  function writeOut() {
    if (state.storage !== "ready") return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error("error: web: the files could not be written to the browser's storage: " + error);
      else state.syncs++;
      if (again) {
        again = false;
        writeOut();
      }
    });
  }
  page.filesChanged = writeOut;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/profiles");
    FS.mkdir(state.home);
    FS.mount(IDBFS, {}, state.home);
    addRunDependency("minibus-home");
    // The game reads its files before its first scene: main waits for them.
    FS.syncfs(true, function (error) {
      if (error) {
        state.storage = "unavailable";
        console.warn("warning: web: the browser keeps no storage for this page (" + error +
                     "); the game plays, but nothing is kept after the page closes");
      } else {
        state.storage = "ready";
      }
      removeRunDependency("minibus-home");
    });
  });
  Module.preRun.push(function () { state.times.main = performance.now(); });

  // The engine log is appended line by line without the atomic writes' notice: it goes out with
  // the next change, when the tab is hidden or closed, and every half minute.
  document.addEventListener("visibilitychange", function () { if (document.hidden) writeOut(); });
  window.addEventListener("pagehide", writeOut);
  setInterval(writeOut, 30000);

  // --- what the game reports (PageBridge) -----------------------------------------------------

  page.state = function (scenes, drivesFinished, drivesSucceeded) {
    state.scenes = scenes ? scenes.split(",") : [];
    var scene = state.scenes.length ? state.scenes[0] : "";
    state.scene = scene;
    state.drivesFinished = drivesFinished;
    state.drivesSucceeded = drivesSucceeded;
    if (scene === "Lobby" && state.times.firstLobbyFrame === undefined) state.lobbySeen = true;
  };
  page.frame = function (frames) {
    state.frames = frames;
    if (!state.running) {
      state.running = true;
      state.times.firstFrame = performance.now();
      if (Module.minibusHideStatus) Module.minibusHideStatus();
    }
    if (state.lobbySeen && state.times.firstLobbyFrame === undefined) state.times.firstLobbyFrame = performance.now();
  };
  page.finished = function (code) {
    state.running = false;
    state.finished = true;
    state.exitCode = code;
    writeOut();
    if (code !== 0 && !state.frames) {
      // It never started (the address's options were refused, say): the page says why.
      var why = early.filter(function (line) { return !/^(info|debug): /.test(line) && !/--help/.test(line); });
      console.error("minibus: the game could not start (exit code " + code + ")");
      showMessage("The game could not start.\n" + why.join("\n").replace(/^minibus: /gm, ""));
    } else {
      console.log("minibus: the game ended with exit code " + code);
      showMessage("The game has ended. Reload the page to play again.");
    }
  };

  // --- the phone's keyboard -------------------------------------------------------------------

  // The hidden field's text is compared with what it held before each change: what was added goes
  // to the game as typed text, what was taken away as backspaces. Word suggestions and
  // compositions then arrive whole, as the player sees them in the field.
  var field = null;
  var before = "";
  var wanted = false;
  page.showKeyboard = function (on) {
    field = field || document.getElementById("keyboard");
    if (!field) return;
    wanted = on;
    if (on) {
      field.value = "";
      before = "";
      field.focus({ preventScroll: true });
    } else if (document.activeElement === field) {
      field.blur();
      Module.canvas.focus({ preventScroll: true });
    }
  };
  // A tap on the game while it still edits text brings the keyboard back (the phone hides it when
  // the field loses focus, and some browsers open it only inside a tap's own handler).
  function refocus() {
    if (wanted && field && document.activeElement !== field) field.focus({ preventScroll: true });
  }
  document.addEventListener("touchend", refocus);
  document.addEventListener("mouseup", refocus);
  document.addEventListener("input", function (event) {
    if (!field || event.target !== field) return;
    var now = field.value;
    var same = 0;
    while (same < before.length && same < now.length && before[same] === now[same]) same++;
    var removed = before.length - same;
    if (removed > 0) _minibus_page_backspace(removed);
    var added = now.slice(same);
    if (added) {
      var size = lengthBytesUTF8(added) + 1;
      var text = _malloc(size);
      stringToUTF8(added, text, size);
      _minibus_page_text(text);
      _free(text);
    }
    before = now;
  });
  // --- a game page, not a document ------------------------------------------------------------

  document.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  document.addEventListener("gesturestart", function (event) { event.preventDefault(); });
  document.addEventListener("touchmove", function (event) {
    if (event.target !== field) event.preventDefault();
  }, { passive: false });
})();
