// The page around the game: loading with a progress bar, the first tap (full screen,
// landscape, sound), the safe area, visibility and Pointer Lock, the gyroscope,
// exporting and importing the progress file, and the service worker.
'use strict';

// Written by tools/web/package-page.mjs: the build's files' sizes, its data packages and
// which scene needs which ({files, packages: {NAME: {data, js}}, scenes: {SCENE: [NAME]}}).
const HORDA_BUILD = /*HORDA_BUILD*/ null;

const $ = (id) => document.getElementById(id);
// The game's exported functions exist before its wasm runs; they may be called only once
// the game has started (Module.hordaStarted).
let gameReady = false;
const game = (name, ...args) => (gameReady ? Module['_' + name](...args) : undefined);
const times = (window.hordaTimes = { navigation: 0 });
const pageErrors = (window.hordaErrors = []);

function showMessage(title, text) {
  $('message-title').textContent = title;
  $('message-text').textContent = text;
  $('message').style.display = 'flex';
  $('loading').hidden = true;
  $('start').hidden = true;
}

window.addEventListener('error', (e) => pageErrors.push(String(e.message || e.error)));
window.addEventListener('unhandledrejection', (e) => pageErrors.push(String(e.reason)));

// Nothing of a document's behaviour: no long-press menu, no double-tap zoom, no pinch.
document.addEventListener('contextmenu', (e) => e.preventDefault());
for (const type of ['gesturestart', 'gesturechange', 'dblclick', 'selectstart'])
  document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

function webgl2Missing() {
  try {
    const gl = document.createElement('canvas').getContext('webgl2');
    return !gl;
  } catch (e) {
    return true;
  }
}

// ---- Loading: the wasm and the data with one progress bar. ----
function setProgress(done, total, text) {
  $('bar').firstElementChild.style.width = (total > 0 ? Math.min(100, (100 * done) / total) : 0) + '%';
  $('status').textContent = text;
}

async function fetchWithProgress(name, onBytes) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
  if (!response.body || !response.body.getReader) {
    const buffer = await response.arrayBuffer();
    onBytes(buffer.byteLength);
    return buffer;
  }
  const reader = response.body.getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    size += value.length;
    onBytes(value.length);
  }
  const out = new Uint8Array(size);
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out.buffer;
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const s = document.createElement('script');
    s.src = src;
    s.onload = resolve;
    s.onerror = () => reject(new Error('cannot load ' + src));
    document.body.appendChild(s);
  });
}

// ---- The data packages: the first (the menu, level 1, everything shared) before the game
// starts, the later levels' in the background once the menu shows. The game asks
// Module.hordaPackageArrived(NAME) (0..1, 1 once in place) before it loads a scene, and
// waits at its loading screen, its bar showing the download, for a package on the way.
const FIRST_PACKAGE = 'horda';
const packageState = (window.hordaPackages = { [FIRST_PACKAGE]: 'ready' }); // NAME: loading, ready
const packageBytes = {}; // the file's name: its bytes, until its loader has put them in place
const packageReceived = {}; // NAME: bytes of its data received so far
const buildPackages = () => (HORDA_BUILD && HORDA_BUILD.packages) || {};
function packageArrived(name) {
  if (packageState[name] === 'ready') return 1;
  const p = buildPackages()[name];
  const size = p && ((HORDA_BUILD.files || {})[p.data] || {}).size;
  // Just short of 1 until the files are in place.
  return size ? Math.min(0.99, (packageReceived[name] || 0) / size) : 0;
}

// A package's data, then its loader (file_packager's script): once the script has run the
// files are in the game's file system (the loader takes the bytes at once, as it finds
// them in packageBytes).
async function loadPackage(name, onBytes) {
  const p = buildPackages()[name];
  packageBytes[p.data] = await fetchWithProgress(p.data, onBytes);
  await loadScript(p.js);
  delete packageBytes[p.data];
  packageState[name] = 'ready';
  times['package ' + name] = performance.now();
}

// Every package not loaded yet, one after the other, each tried again after a failure (a
// dropped connection) until it arrives.
async function loadLaterPackages() {
  for (const name of Object.keys(buildPackages())) {
    if (packageState[name]) continue;
    packageState[name] = 'loading';
    for (let wait = 2000; ; wait = Math.min(wait * 2, 30000)) {
      try {
        packageReceived[name] = 0;
        await loadPackage(name, (n) => (packageReceived[name] += n));
        break;
      } catch (e) {
        console.warn('horda: the package ' + name + ' did not arrive (' + (e.message || e) + '), trying again');
        await new Promise((ok) => setTimeout(ok, wait));
      }
    }
  }
}

// Options from the address (?seed=7&verbose&scene=Nivel1), checked before they reach the game.
const query = new URLSearchParams(location.search);
const firstScene = /^[A-Za-z0-9_]{1,64}$/.test(query.get('scene') || '') ? query.get('scene') : '';
function gameArguments() {
  const args = [];
  if (/^\d{1,19}$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));
  if (firstScene) args.push('--scene', firstScene);
  if (query.has('verbose')) args.push('--verbose');
  return args;
}

// One game per browser: two pages would each keep their own copy of the saves and the last
// to write would undo the other's progress. A second page waits for the first to close.
async function oneGameAtATime() {
  if (!navigator.locks) return;
  let granted = false;
  const waiting = setTimeout(() => {
    if (!granted) showMessage('Horda is open in another tab', 'Close it there (or close this one): a single page keeps the progress.');
  }, 1500);
  await new Promise((resolve) =>
    navigator.locks.request('horda-game', () => {
      granted = true;
      clearTimeout(waiting);
      $('message').style.display = 'none';
      $('loading').hidden = false;
      resolve();
      return new Promise(() => {}); // held while the page lives
    })
  );
}

async function start() {
  await oneGameAtATime();
  if (webgl2Missing()) {
    showMessage(
      'WebGL 2 is not available',
      'Horda draws with WebGL 2, which this browser does not offer (or has switched off). ' +
        'A current Chrome, Firefox, Edge or Safari (15 or later) on a device with a GPU runs it.'
    );
    return;
  }
  const sizes = (HORDA_BUILD && HORDA_BUILD.files) || {};
  // The first package, and the later ones only when the address starts in a scene that needs them.
  const scenes = (HORDA_BUILD && HORDA_BUILD.scenes) || {};
  const first = (scenes[firstScene] || []).filter((name) => name !== FIRST_PACKAGE && buildPackages()[name]);
  const dataFiles = ['horda.data', ...first.map((name) => buildPackages()[name].data)];
  const total = [...dataFiles, 'horda.wasm'].reduce((a, f) => a + ((sizes[f] || {}).size || 0), 0);
  let loaded = 0;
  const onBytes = (n) => {
    loaded += n;
    const mb = (x) => (x / 1048576).toFixed(1);
    setProgress(loaded, total, 'Loading… ' + mb(loaded) + (total ? ' of ' + mb(total) : '') + ' MB');
  };
  let wasm;
  try {
    [wasm] = await Promise.all([
      fetchWithProgress('horda.wasm', onBytes),
      fetchWithProgress('horda.data', onBytes).then((data) => (packageBytes['horda.data'] = data)),
      ...first.map((name) => fetchWithProgress(buildPackages()[name].data, onBytes).then((data) => {
        packageBytes[buildPackages()[name].data] = data;
        packageState[name] = 'ready';
      })),
    ]);
  } catch (e) {
    showMessage('The game could not be loaded', String(e.message || e) + '. Check the connection and reload.');
    return;
  }
  times.downloaded = performance.now();
  setProgress(1, 1, 'Starting…');

  window.Module = {
    canvas: $('canvas'),
    arguments: gameArguments(),
    wasmBinary: wasm,
    getPreloadedPackage: (name) => packageBytes[name.split('/').pop()] || null,
    hordaPackageArrived: packageArrived,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      pageErrors.push('abort: ' + what);
      showMessage('The game stopped', String(what));
    },
    hordaStarted: () => {
      gameReady = true;
      times.started = performance.now();
      // The main loop draws its first frame in the next animation frame.
      // The later levels' package follows once the menu has drawn, then the service worker
      // (so its copies are the browser cache's, not a second download).
      requestAnimationFrame(() => requestAnimationFrame(() => {
        times.firstFrame = performance.now();
        loadLaterPackages().then(registerServiceWorker);
      }));
      $('loading').hidden = true;
      $('start').hidden = false;
      updateSafeArea();
    },
    hordaQuit: () => showMessage('Horda has closed', 'Reload the page to play again.'),
  };
  try {
    await loadScript('horda-data.js');
    for (const name of first) await loadScript(buildPackages()[name].js);
    await loadScript('horda.js');
  } catch (e) {
    showMessage('The game could not be loaded', String(e.message || e));
  }
}

// ---- The first tap: full screen and landscape on phones, sound everywhere. ----
let started = false;
function firstTap(e) {
  if (started) return;
  if (e.target && e.target.closest && e.target.closest('button')) return;
  started = true;
  $('start').hidden = true;
  times.firstTap = performance.now();
  $('canvas').focus();
  resumeAudio();
  const touch = e.pointerType === 'touch' || e.pointerType === 'pen';
  const root = document.documentElement;
  if (touch && document.fullscreenEnabled && !document.fullscreenElement && root.requestFullscreen) {
    root
      .requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {}); // refused or not supported: the page plays where it is
  }
  askForMotion();
}
$('start').addEventListener('pointerup', firstTap);
document.addEventListener('keydown', (e) => !$('start').hidden && firstTap(e));

// Browsers start Web Audio only inside a gesture; the game's pause keeps its own hold.
function resumeAudio() {
  if (typeof AL === 'undefined' || !AL.contexts || AL.paused) return;
  for (const id in AL.contexts) {
    const ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
    if (ctx && ctx.state === 'suspended') ctx.resume().catch(() => {});
  }
}
for (const type of ['pointerup', 'touchend', 'keydown', 'mousedown'])
  document.addEventListener(type, resumeAudio, { capture: true, passive: true });

// ---- Safe area: what a notch and rounded corners take, from the browser's env(). ----
function updateSafeArea() {
  if (!gameReady) return;
  const cs = getComputedStyle($('safe'));
  game('horda_set_safe_area',
    parseFloat(cs.paddingLeft) || 0,
    parseFloat(cs.paddingTop) || 0,
    parseFloat(cs.paddingRight) || 0,
    parseFloat(cs.paddingBottom) || 0
  );
}
window.addEventListener('resize', () => {
  updateSafeArea();
  setTimeout(updateSafeArea, 250); // some browsers update env() after the resize event
});
window.addEventListener('orientationchange', () => setTimeout(updateSafeArea, 250));

// ---- Another tab, another app, a locked phone: the game pauses at once. ----
// The game pauses its sounds; the page also stops Web Audio itself while hidden (no
// mixing of silence on a locked phone).
function suspendAudio() {
  if (typeof AL === 'undefined' || !AL.contexts) return;
  for (const id in AL.contexts) {
    const ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
    if (ctx && ctx.state === 'running') ctx.suspend().catch(() => {});
  }
}
function visibility() {
  game('horda_page_hidden', document.hidden ? 1 : 0);
  if (document.hidden) suspendAudio();
  else if (started) resumeAudio();
}
document.addEventListener('visibilitychange', visibility);
window.addEventListener('pagehide', () => {
  game('horda_page_hidden', 1);
  suspendAudio();
});
window.addEventListener('pageshow', visibility);

// ---- Pointer Lock: Esc under the lock pauses the game as Esc does natively. ----
document.addEventListener('pointerlockchange', () => {
  if (!document.pointerLockElement) game('horda_pointer_lock_lost');
});
setInterval(() => {
  const want = game('horda_mouse_captured');
  const fine = matchMedia('(pointer: fine)').matches;
  $('hint').style.display = started && want && fine && !document.pointerLockElement ? 'block' : 'none';
}, 500);

// ---- The gyroscope: device motion, where the browser gives it and the player allows it. ----
let motionOn = false;
function onMotion(e) {
  const r = e.rotationRate;
  // Devices without a gyroscope send events whose rates are null.
  if (!r || (r.alpha == null && r.beta == null && r.gamma == null) || !gameReady) return;
  // rotationRate: degrees a second about the device's z (alpha), x (beta) and y (gamma) axes.
  const k = Math.PI / 180;
  const angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
  game('horda_gyro', (r.beta || 0) * k, (r.gamma || 0) * k, (r.alpha || 0) * k, angle);
}
function listenToMotion() {
  if (motionOn || typeof DeviceMotionEvent === 'undefined') return;
  motionOn = true;
  window.addEventListener('devicemotion', onMotion);
}
function askForMotion() {
  if (typeof DeviceMotionEvent === 'undefined') return;
  if (typeof DeviceMotionEvent.requestPermission === 'function') {
    DeviceMotionEvent.requestPermission()
      .then((answer) => answer === 'granted' && listenToMotion())
      .catch(() => {});
  } else {
    listenToMotion();
  }
}

// ---- The progress file, out of the page and back (the native game reads the same bytes). ----
$('export').addEventListener('click', () => {
  if (!gameReady) return;
  let bytes;
  try {
    bytes = Module.FS.readFile('/datos/datos.dat');
  } catch (e) {
    alert('No progress has been saved yet.');
    return;
  }
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  a.download = 'datos.dat';
  document.body.appendChild(a);
  a.click();
  setTimeout(() => {
    URL.revokeObjectURL(a.href);
    a.remove();
  }, 1000);
});
$('import').addEventListener('click', () => $('import-file').click());
$('import-file').addEventListener('change', async (e) => {
  const file = e.target.files && e.target.files[0];
  e.target.value = '';
  if (!file || !gameReady) return;
  if (file.size > 1 << 20) {
    alert(file.name + ' is not a progress file (too large).');
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const error = Module.ccall('horda_import_progress', 'string', ['array', 'number'], [bytes, bytes.length]);
  if (error) {
    alert(file.name + ' was not imported: ' + error);
    return;
  }
  const saveError = await Module.hordaSaved();
  if (saveError) {
    alert('The progress could not be stored: ' + saveError);
    return;
  }
  location.reload();
});

// ---- Offline after the first visit, and a place on the home screen. ----
// Registered once the game runs, so its copies do not share the link with the first
// download (they come from the browser's cache, revalidated).
function registerServiceWorker() {
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('horda: no service worker: ' + e));
}

start();
