// Starts one of our web builds on the page's canvas.
//   index.html?app=<program>&arg=<argument>&arg=<argument>...
// loads <program>.js (which loads <program>.wasm and <program>.data) and passes
// the arg values as the program's command line. Log lines the engine writes to
// stderr reach the console at their level: "[error] ..." as console.error,
// "[warn] ..." as console.warn, everything else as console.log.
(function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var app = params.get('app') || 'brawncity';
  if (!/^[A-Za-z0-9_-]+$/.test(app)) {
    console.error('brawn: refusing program name "' + app + '"');
    return;
  }

  function printErr(text) {
    if (text.startsWith('[error]')) console.error(text);
    else if (text.startsWith('[warn]')) console.warn(text);
    else console.log(text);
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: params.getAll('arg'),
    print: function (text) { console.log(text); },
    printErr: printErr,
    onAbort: function (what) { console.error('brawn: ' + app + ' aborted: ' + what); },
  };

  var script = document.createElement('script');
  script.src = app + '.js';
  script.async = true;
  script.onerror = function () { console.error('brawn: cannot load ' + script.src); };
  document.body.appendChild(script);
})();
