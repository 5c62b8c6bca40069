// The web page around Brawn City: starts a web build on the page's canvas and
// is the game's host inside the page.
//
//   index.html?app=<program>&arg=<argument>&arg=<argument>...
// loads <program>.js (which loads <program>.wasm and <program>.data) and passes
// the arg values as the program's command line (default program: brawncity).
// Log lines the engine writes to stderr reach the console at their level:
// "[error] ..." as console.error, "[warn] ..." as console.warn, the rest as
// console.log.
//
// Page API (see the README):
//   page -> game   Module.SendMessage(object, method, string); host answers sent
//                  before the game is ready wait here and go in order once it is.
//   game -> page   window.brawnHost[command](parameter): one call per command. The
//                  functions below answer every command the game sends, the way a
//                  phone host would, with simulated advertisements.
// The touch feed: the canvas's touches (and the mouse, as one more finger) go to
// the object "EventSystem" as OnWebGLTouchStart / Move / End / Cancel with
// "identifier,x,y,timeStamp", x and y in the game's screen pixels (the canvas's
// backing-store pixels from its top-left corner). Identifiers are small numbers
// the page gives each finger from its start to its end.
(function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var app = params.get('app') || 'brawncity';
  if (!/^[A-Za-z0-9_-]+$/.test(app)) {
    console.error('brawn: refusing program name "' + app + '"');
    return;
  }
  var canvas = document.getElementById('canvas');
  var receiver = 'ClientIdeMessage';

  // ---- Configuration ---------------------------------------------------------------
  var config = {};
  try {
    var block = document.getElementById('brawn-config');
    if (block) config = JSON.parse(block.textContent);
  } catch (error) {
    console.warn('brawn: the page configuration is not valid JSON (' + error.message + '); using defaults');
  }
  // A page script may set window.brawnPageConfig before brawn.js runs; its keys win.
  if (window.brawnPageConfig && typeof window.brawnPageConfig === 'object') {
    config = Object.assign({}, config, window.brawnPageConfig);
  }
  var channel = Object.assign({}, config.channel || {});
  // Channel keys from the address, each in the type the game expects; anything else is ignored.
  var channelKeys = {
    channelName: 'name', platform: 'name', mail: 'text', entrance: 'text', SCIauthor: 'text', SCInumber: 'text',
    moreGames: 'flag', ysclBtn: 'flag', showMail: 'flag', showAdIcon: 'flag', showLogout: 'flag',
    showExit: 'flag', showSideCard: 'flag', AGE: 'number', safeSize: 'number',
  };
  params.forEach(function (value, key) {
    var kind = channelKeys[key];
    if (!kind) return;
    if (kind === 'flag' && (value === 'true' || value === 'false')) channel[key] = value === 'true';
    else if (kind === 'number' && /^-?\d{1,9}$/.test(value)) channel[key] = parseInt(value, 10);
    else if (kind === 'name' && /^[A-Za-z0-9_]{1,32}$/.test(value)) channel[key] = value;
    else if (kind === 'text' && value.length <= 200) channel[key] = value;
    else console.warn('brawn: ignoring the address value ' + key + '=' + value);
  });
  var videoSeconds = Math.max(1, Math.min(60, Number(config.rewardedVideoSeconds) || 3));
  var operateChance = Math.max(0, Math.min(1, Number(config.operateChance) || 0));

  // ---- Page -> game ----------------------------------------------------------------
  var waiting = [];
  // Answers wait for the game; touches from before it runs mean nothing and are dropped.
  function sendMessage(object, method, argument, dropUntilReady) {
    var game = window.Module;
    if (game && typeof game.SendMessage === 'function') game.SendMessage(object, method, argument);
    else if (!dropUntilReady) waiting.push([object, method, argument]);
  }
  function answer(method, argument) { sendMessage(receiver, method, argument); }

  // ---- Loading bar -------------------------------------------------------------------
  var loading = document.getElementById('brawn-loading');
  var barFill = document.getElementById('brawn-bar-fill');
  function showProgress(fraction) {
    var percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    if (barFill) barFill.style.width = percent + '%';
    var bar = document.getElementById('brawn-bar');
    if (bar) bar.setAttribute('aria-valuenow', String(percent));
  }
  // Three parts: the content package (its loader reports "Downloading data... (loaded/total)"),
  // the code (done when its download ends) and the start (done when nothing is left to wait for).
  var parts = { data: 0, code: 0, start: 0 };
  function updateProgress() { showProgress(0.05 + 0.45 * parts.data + 0.4 * parts.code + 0.1 * parts.start); }
  function setStatus(text) {
    var match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (match && Number(match[2]) > 0) {
      parts.data = Math.min(1, Number(match[1]) / Number(match[2]));
      updateProgress();
    }
  }
  if (typeof PerformanceObserver === 'function') {
    try {
      new PerformanceObserver(function (list) {
        list.getEntries().forEach(function (entry) {
          if (/\.wasm(\?|$)/.test(entry.name)) { parts.code = 1; updateProgress(); }
        });
      }).observe({ type: 'resource', buffered: true });
    } catch (error) { /* older browsers: the bar skips the code part */ }
  }
  function whenFirstFrame() {
    if (window.Module && window.Module.brawnFirstFrame) {
      showProgress(1);
      if (loading) {
        loading.style.opacity = '0';
        setTimeout(function () { loading.classList.add('brawn-hidden'); }, 300);
      }
      return;
    }
    requestAnimationFrame(whenFirstFrame);
  }
  showProgress(0.05);
  requestAnimationFrame(whenFirstFrame);

  // ---- Toasts, placeholders, overlays ---------------------------------------------------
  var toasts = document.getElementById('brawn-toasts');
  function toast(text) {
    if (!toasts) return;
    var item = document.createElement('div');
    item.className = 'brawn-toast';
    item.textContent = text;
    toasts.appendChild(item);
    setTimeout(function () { item.style.opacity = '0'; }, 1800);
    setTimeout(function () { item.remove(); }, 2300);
  }
  var native = document.getElementById('brawn-native');
  var nativeTimer = 0;
  function placeholder(label) {
    if (!native) return;
    native.textContent = label;
    native.classList.remove('brawn-hidden');
    clearTimeout(nativeTimer);
    nativeTimer = setTimeout(function () { native.classList.add('brawn-hidden'); }, 1500);
  }

  var video = document.getElementById('brawn-video');
  var videoTimer = 0;
  var videoShowing = false;
  function showRewardedVideo(tag) {
    if (videoShowing || !video) {
      answer('callFail', 'a video is already playing');
      return;
    }
    videoShowing = true;
    var left = videoSeconds;
    var count = video.querySelector('.count');
    video.querySelector('.tag').textContent = tag;
    count.textContent = String(left);
    video.classList.remove('brawn-hidden');
    function finish(watched) {
      clearInterval(videoTimer);
      videoShowing = false;
      video.classList.add('brawn-hidden');
      if (watched) answer('callMsg', 'ok');
      else answer('callFail', 'closed by the player');
    }
    videoTimer = setInterval(function () {
      left -= 1;
      count.textContent = String(Math.max(left, 0));
      if (left <= 0) finish(true);
    }, 1000);
    document.getElementById('brawn-video-close').onclick = function () { finish(false); };
  }

  var privacy = document.getElementById('brawn-privacy');
  function privacyText() { return typeof config.privacyText === 'string' ? config.privacyText : ''; }
  function showPrivacy() {
    if (!privacy) return;
    privacy.querySelector('pre').textContent = privacyText() || 'No privacy policy text.';
    privacy.classList.remove('brawn-hidden');
    privacy.querySelector('button').onclick = function () { privacy.classList.add('brawn-hidden'); };
  }

  function quit() {
    var ended = document.getElementById('brawn-ended');
    if (window.Module && typeof window.Module.pauseMainLoop === 'function') window.Module.pauseMainLoop();
    if (ended) {
      ended.classList.remove('brawn-hidden');
      ended.querySelector('button').onclick = function () { window.location.reload(); };
    }
  }

  function vibrate(milliseconds) {
    if (typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
  }

  // Shortcuts: a page cannot put an icon on the home screen by itself; it remembers the request.
  var shortcutKey = 'brawncity.shortcut';
  function shortcutInstalled() {
    try { return window.localStorage.getItem(shortcutKey) === 'installed'; } catch (error) { return false; }
  }

  function answerCustomImage(index) {
    var pictures = config.customImages || {};
    var address = Object.prototype.hasOwnProperty.call(pictures, index) ? pictures[index] : '';
    if (!address) {
      answer('callImgArr', index + '_Zorl_');  // empty: the game's own picture
      return;
    }
    fetch(address).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.blob();
    }).then(function (blob) {
      var reader = new FileReader();
      reader.onload = function () {
        var text = String(reader.result);
        answer('callImgArr', index + '_Zorl_' + text.slice(text.indexOf(',') + 1));
      };
      reader.readAsDataURL(blob);
    }).catch(function (error) {
      console.warn('brawn: custom picture ' + index + ' (' + address + '): ' + error.message);
      answer('callImgArr', index + '_Zorl_');
    });
  }

  // ---- The full font, for texts of the page's own ----------------------------------------
  // The game ships a font cut to its own characters (fonts/chars.txt lists them). Before the
  // page hands the game a text of its own, it makes sure the game can draw it: a character
  // outside the list fetches the full font once, writes it into the program's files and
  // tells the game to use it. Whatever fails, the text still goes (missing glyphs show as boxes).
  var knownCharacters = null;
  var fullFont = null;  // the promise of the switch, once started
  function characters() {
    if (!knownCharacters) {
      knownCharacters = fetch('fonts/chars.txt').then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.text();
      }).then(function (text) { return new Set(Array.from(text.replace(/\n$/, ''))); });
    }
    return knownCharacters;
  }
  function useFullFont() {
    if (!fullFont) {
      fullFont = fetch('fonts/BrawnSansFull.ttf').then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) {
        var game = window.Module;
        game.FS_createPath('/', 'page', true, true);
        game.FS_createDataFile('/page', 'BrawnSansFull.ttf', new Uint8Array(bytes), true, true);
        sendMessage('BrawnPage', 'UseFont', '/page/BrawnSansFull.ttf');
      });
    }
    return fullFont;
  }
  function drawable(text) {
    if (app !== 'brawncity' || !text) return Promise.resolve();
    return characters().then(function (known) {
      var missing = Array.from(text).some(function (ch) { return ch.trim() !== '' && !known.has(ch); });
      return missing ? useFullFont() : undefined;
    }).catch(function (error) { console.warn('brawn: the full font is not available: ' + error.message); });
  }
  /** Answers with a text of the page's own, once the game can draw it. */
  function answerText(method, text) {
    drawable(text).then(function () { answer(method, text); });
  }

  // ---- Game -> page: one function per command ------------------------------------------
  function logged(name, handler) {
    return function (parameter) {
      console.log('brawn host: ' + name + ' "' + parameter + '"');
      handler(parameter === undefined ? '' : String(parameter));
    };
  }
  function nothing() {}
  var commands = {
    onReady: function () { sentSize = ''; sendScreenSize(); },
    onChannelInfo: function () { answer('callChannel', JSON.stringify(channel)); },
    ADShowVideo: showRewardedVideo,
    TestADShowVideo: showRewardedVideo,
    ADShowNative: function (code) { placeholder('Ad ' + code); },
    TestADShowNative: function (code) { placeholder('Ad ' + code); },
    ADInterstitial: function () { placeholder('Interstitial ad'); },
    TestADInterstitial: function () { placeholder('Interstitial ad'); },
    showIconNavtive: nothing,
    ADShowAlert: toast,
    ADShowTost: toast,
    ADShowQuit: quit,
    onVibrateShort: function () { vibrate(15); },
    onVibrateLong: function () { vibrate(400); },
    onHasShortcutInstalled: function () { answer('callBool', shortcutInstalled() ? 'true' : 'false'); },
    onInstallShortcut: function () {
      try { window.localStorage.setItem(shortcutKey, 'installed'); } catch (error) { /* private mode */ }
      answer('callBool', shortcutInstalled() ? 'true' : 'false');
    },
    YinSiZhengCeVal: function () { answerText('callYSVal', privacyText() || '-1'); },
    YinSiZhengCe: showPrivacy,
    CustomizeImg: answerCustomImage,
    onReqOperate: function () {
      if (Math.random() < operateChance) answer('callAcceptOperate', Math.random() < 0.5 ? 'Lucky bag rain' : 'Random props');
    },
    ADShowMoreExciting: function () { toast('More games: coming soon'); },
    onLogout: function () { toast('Logged out'); },
    onShowSideCardView: function () { toast('Side card: add Brawn City to your side bar'); },
    onEnterGame: nothing,
  };
  var host = {};
  Object.keys(commands).forEach(function (name) { host[name] = logged(name, commands[name]); });
  window.brawnHost = Object.assign(host, window.brawnHost || {});  // a publisher's own functions win

  // ---- Screen size: the game fits its layouts to the page's shape ------------------------
  // The size is the one the program gives the canvas at its next frame (CSS size x
  // devicePixelRatio), taken from the page at once: no timer that a slow frame could outrun,
  // so a phone turned to portrait gets the portrait match even while the game is busy.
  function screenSize() {
    var rect = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(rect.width * ratio)), Math.max(1, Math.round(rect.height * ratio))];
  }
  var sentSize = '';
  function sendScreenSize() {
    if (app !== 'brawncity') return;
    var size = screenSize().join('_');
    if (size === sentSize) return;
    sentSize = size;
    answer('AdjustCanvasScalers', size);
  }
  window.addEventListener('resize', sendScreenSize);

  // ---- Touch feed ----------------------------------------------------------------------
  var fingers = new Map();  // browser identifier -> our identifier
  function fingerFor(identifier, starting) {
    if (fingers.has(identifier)) return fingers.get(identifier);
    if (!starting) return undefined;
    var used = new Set(fingers.values());
    var id = 1;
    while (used.has(id)) ++id;
    fingers.set(identifier, id);
    return id;
  }
  function toGame(clientX, clientY) {
    var rect = canvas.getBoundingClientRect();
    var sx = rect.width > 0 ? canvas.width / rect.width : 1;
    var sy = rect.height > 0 ? canvas.height / rect.height : 1;
    return [(clientX - rect.left) * sx, (clientY - rect.top) * sy];
  }
  function number(value) { return String(Math.round(value * 100) / 100); }
  function feed(method, identifier, clientX, clientY, timeStamp) {
    var at = toGame(clientX, clientY);
    sendMessage('EventSystem', method,
                identifier + ',' + number(at[0]) + ',' + number(at[1]) + ',' + Math.round(timeStamp), true);
  }
  var touchMethods = {
    touchstart: 'OnWebGLTouchStart', touchmove: 'OnWebGLTouchMove',
    touchend: 'OnWebGLTouchEnd', touchcancel: 'OnWebGLTouchCancel',
  };
  function onTouch(event) {
    var method = touchMethods[event.type];
    for (var i = 0; i < event.changedTouches.length; ++i) {
      var touch = event.changedTouches[i];
      var id = fingerFor(touch.identifier, event.type === 'touchstart');
      if (id === undefined) continue;
      if (event.type === 'touchend' || event.type === 'touchcancel') fingers.delete(touch.identifier);
      feed(method, id, touch.clientX, touch.clientY, event.timeStamp);
    }
    if (event.cancelable) event.preventDefault();  // no scrolling, zooming or emulated mouse
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    canvas.addEventListener(type, onTouch, { passive: false });
  });
  // The mouse is one more finger while its main button is down.
  var mouseKey = 'mouse';
  canvas.addEventListener('mousedown', function (event) {
    if (event.button !== 0) return;
    feed('OnWebGLTouchStart', fingerFor(mouseKey, true), event.clientX, event.clientY, event.timeStamp);
  });
  window.addEventListener('mousemove', function (event) {
    var id = fingerFor(mouseKey, false);
    if (id !== undefined) feed('OnWebGLTouchMove', id, event.clientX, event.clientY, event.timeStamp);
  });
  window.addEventListener('mouseup', function (event) {
    var id = fingerFor(mouseKey, false);
    if (id === undefined || event.button !== 0) return;
    fingers.delete(mouseKey);
    feed('OnWebGLTouchEnd', id, event.clientX, event.clientY, event.timeStamp);
  });

  // ---- Starting the program --------------------------------------------------------------
  function printErr(text) {
    if (text.startsWith('[error]')) console.error(text);
    else if (text.startsWith('[warn]')) console.warn(text);
    else console.log(text);
  }

  window.Module = {
    canvas: canvas,
    arguments: params.getAll('arg'),
    print: function (text) { console.log(text); },
    printErr: printErr,
    setStatus: setStatus,
    monitorRunDependencies: function (left) {
      if (left === 0) { parts.start = 1; updateProgress(); }
    },
    onAbort: function (what) { console.error('brawn: ' + app + ' aborted: ' + what); },
    // Called by the program once Module.SendMessage works: what waited goes now, in order.
    onSendMessageReady: function () {
      var queued = waiting;
      waiting = [];
      queued.forEach(function (m) { window.Module.SendMessage(m[0], m[1], m[2]); });
    },
  };

  // The program's three files download side by side (index.html starts them while the page
  // is read) instead of one after the other: the code is compiled while it downloads and
  // while <program>.js is parsed, and the content package is handed to the program's loader
  // when it asks for it. <program>.js is added once the package is here (its loader asks
  // for the package at once and would fetch it a second time otherwise).
  // While the files download, the page makes the canvas's WebGL2 context at the canvas's final
  // size and turns on its extensions: the program's GLFW window asks for a context with these
  // same attributes (depth, stencil and alpha on, no antialiasing) and the browser hands it
  // this one, and the program's GL layer turns on the same extensions (every one offered but
  // the debug and context-loss ones), which are then on already. Both cost tens of
  // milliseconds that now pass while the page would otherwise wait for the network.
  function prepareCanvas() {
    var size = screenSize();
    canvas.width = size[0];
    canvas.height = size[1];
    try {
      var gl = canvas.getContext('webgl2', { alpha: true, depth: true, stencil: true, antialias: false });
      (gl && gl.getSupportedExtensions() || []).forEach(function (name) {
        if (!name.includes('lose_context') && !name.includes('debug')) gl.getExtension(name);
      });
    } catch (error) { /* the program reports a missing WebGL2 itself */ }
  }
  // The browser's first audio context can take a quarter of a second to make (its audio
  // service starts then). The page makes it while it waits for the network and hands it to
  // the program's audio layer, whose own "new AudioContext()" receives it; any later one is
  // made as usual. Like every context made before the player touches the page it starts
  // suspended, and the audio layer resumes it at the first touch, as it would its own.
  function prepareAudio() {
    var Original = window.AudioContext || window.webkitAudioContext;
    if (typeof Original !== 'function') return;
    var early = null;
    try { early = new Original(); } catch (error) { return; }
    var Handing = function (options) {
      if (early && options === undefined) {
        var made = early;
        early = null;
        return made;
      }
      return options === undefined ? new Original() : new Original(options);
    };
    Handing.prototype = Original.prototype;
    window.AudioContext = Handing;
    if (window.webkitAudioContext) window.webkitAudioContext = Handing;
  }
  function fetchOk(url) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      return response;
    });
  }
  function compileCode(url) {
    var whole = function () {
      return fetchOk(url).then(function (response) { return response.arrayBuffer(); })
        .then(function (bytes) { return WebAssembly.compile(bytes); });
    };
    if (typeof WebAssembly.compileStreaming !== 'function') return whole();
    // Streaming needs the server to send application/wasm; otherwise compile the whole file.
    return WebAssembly.compileStreaming(fetchOk(url)).catch(function (error) {
      console.warn('brawn: compiling ' + url + ' while it downloads failed (' + error.message + '); compiling it whole');
      return whole();
    });
  }
  var code = compileCode(app + '.wasm');
  var content = fetchOk(app + '.data').then(function (response) { return response.arrayBuffer(); });
  prepareCanvas();
  if (app === 'brawncity') prepareAudio();  // the one program here with sound
  code.then(function () { parts.code = 1; updateProgress(); }, function () {});

  // The program's hooks: its loader takes the package fetched above (once), its start-up the
  // compiled code.
  var packageBytes = null;
  window.Module.getPreloadedPackage = function () {
    var bytes = packageBytes;
    packageBytes = null;
    return bytes;
  };
  window.Module.instantiateWasm = function (imports, receive) {
    code.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
    }).catch(function (error) {
      console.error('brawn: cannot start ' + app + '.wasm: ' + error.message);
    });
    return {};  // the exports come through receive
  };

  function startProgram() {
    var script = document.createElement('script');
    script.src = app + '.js';
    script.async = true;
    script.onerror = function () { console.error('brawn: cannot load ' + script.src); };
    document.body.appendChild(script);
  }
  content.then(function (bytes) {
    packageBytes = bytes;
    parts.data = 1;
    updateProgress();
  }, function (error) {
    // The program's own loader tries again and reports what goes wrong.
    console.warn('brawn: ' + error.message + '; the program fetches its content itself');
  }).then(startProgram);
})();
