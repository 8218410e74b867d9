// The web build played as on a phone held sideways, in Debian's headless chromium:
// 2340x1080 pixels (780x360 CSS pixels at a device pixel ratio of 3), touch only.
//
//   node tests/web/phone.test.mjs [WEB_BUILD] [NATIVE_BUILD]
//
// Serves WEB_BUILD (default build-web) with tools/web/serve.py, then: the menu's first
// frame at full resolution; the page's console answers as the headless game's does; the
// first tap (the sound starts), then taps on the menu to level 1; a hidden page holding the
// game and its sound; gyro aim by device motion; a zombie killed by a tap on the fire button
// after a drag of the look thumb turned the view to it (the console reads where things
// are and makes the zombie the episode's last, so the kill wins it); the episode's coins;
// back to the menu by taps; a setting changed by taps; a reload in the middle of a save
// leaves a readable progress file with the old or the new coins; a reload keeps coins,
// unlocked episodes and the setting; the progress file out to the native game and back; an
// offline start (level 2's package too); a second tab kept waiting; with the later levels'
// package held back, level 1 playing and level 2 waiting for it; Pointer Lock on a desktop;
// no page errors.
// Each step's name is printed; on a failure a screenshot is written beside the web build
// (phone-failure.png).
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webBuild = resolve(process.argv[2] || join(root, 'build-web'));
const nativeBuild = resolve(process.argv[3] || join(root, 'build'));
const W = 2340, H = 1080, DPR = 3;
const chromiumPath = process.env.HORDA_CHROMIUM || '/usr/bin/chromium';

// ---- The server, on a free loopback port. ----
function startServer() {
  const server = spawn('python3', [join(root, 'tools/web/serve.py'), '--dir', webBuild, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((ok, fail) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) ok({ server, url: m[1] });
    });
    server.on('exit', (code) => fail(new Error('the server ended (' + code + '): ' + out)));
  });
}

// The headless game's answers to console lines, for the comparison with the page's.
function headlessAnswers(lines) {
  const exe = join(nativeBuild, 'horda');
  if (!existsSync(exe)) return null;
  const data = mkdtempSync(join(tmpdir(), 'horda-web-test-'));
  let out;
  try {
    out = execFileSync(exe, ['--headless', '--windowed', `${W}x${H}`, '--data-dir', data, '--script', '-'], {
      input: lines.join('\n') + '\n',
      encoding: 'utf8',
    });
  } catch (e) {
    out = e.stdout; // a refused line makes the exit status 1; its answer is what counts
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
  return out.split('\n').slice(0, lines.length);
}

const verbose = !!process.env.HORDA_WEB_TEST_VERBOSE;
const debug = (...what) => verbose && console.log('  ', ...what);
let step = '';
function named(name) {
  step = name;
  console.log('web test: ' + name);
}

const { server, url } = await startServer();
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // root has no user namespace sandbox
const browser = await chromium.launch({ executablePath: chromiumPath, args });
const phone = {
  viewport: { width: W / DPR, height: H / DPR },
  screen: { width: W / DPR, height: H / DPR },
  deviceScaleFactor: DPR,
  isMobile: true,
  hasTouch: true,
};
const context = await browser.newContext(phone);
const page = await context.newPage();
const pageErrors = [];
page.on('pageerror', (e) => pageErrors.push(e.message));
page.on('console', (m) => {
  if (verbose) console.log('  page: ' + m.text());
});
const cdp = await context.newCDPSession(page);

const con = (line) => page.evaluate((l) => Module.ccall('horda_console', 'string', ['string'], [l]), line);
const conOk = async (line) => {
  const answer = await con(line);
  assert.ok(!answer.startsWith('error:'), line + ': ' + answer);
  return answer;
};
// Game pixels (origin bottom left, as the UI's transforms give them) to CSS pixels.
const css = (x, y) => ({ x: x / DPR, y: (H - y) / DPR });
const frames = (n) =>
  page.evaluate((n) => new Promise((ok) => {
    const f = () => (--n <= 0 ? ok() : requestAnimationFrame(f));
    requestAnimationFrame(f);
  }), n);
async function until(what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await test()) return;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await page.waitForTimeout(100);
  }
}
let nextFinger = 1;
async function touch(type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}
// A quick tap of one finger at game pixels (x, y).
async function tapAt(x, y) {
  const p = css(x, y);
  const id = nextFinger++;
  await touch('touchStart', [{ x: p.x, y: p.y, id }]);
  await frames(2);
  await touch('touchEnd', []);
  await frames(2);
}
async function where(path) {
  const t = (await conOk('transform ' + path)).split(' ').map(Number);
  return { x: t[0], y: t[1], z: t[2], pitch: t[3], yaw: t[4] };
}
// A tap on the middle of a UI element: its transform is its pivot; the menus' canvases
// scale their layouts from a screen 720 pixels high.
async function tap(path) {
  const p = await where(path);
  const pair = async (field) => (await conOk(`get ${path} RectTransform.${field}`)).replace(/[()]/g, '').split(',').map(Number);
  const [px, py] = await pair('pivot');
  const [w, h] = await pair('size_delta');
  const s = H / 720;
  await tapAt(p.x + (0.5 - px) * w * s, p.y + (0.5 - py) * h * s);
}
// A drag of the look thumb by (dx, dy) game pixels, over the view's free part.
async function look(dx, dy) {
  const from = css(0.72 * W, 0.45 * H);
  const id = nextFinger++;
  await touch('touchStart', [{ x: from.x, y: from.y, id }]);
  await frames(2);
  const steps = 4;
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', [{ x: from.x + (dx / DPR) * (i / steps), y: from.y - (dy / DPR) * (i / steps), id }]);
    await frames(1);
  }
  await frames(1);
  await touch('touchEnd', []);
  await frames(2);
}
const angle = (a) => ((((a + 180) % 360) + 360) % 360) - 180;

const camera = '/Player3/Cabeza/FirstPersonCharacter';
const coins = '/UI/Cabecera/Monedas/Valor';
const music = '/UI/Ajustes/Marco/General/Musica/volumen_musica';

try {
  named('the menu draws its first frame at 2340x1080');
  await page.goto(url);
  await until('the first frame', () => page.evaluate(() => !!(window.hordaTimes && hordaTimes.firstFrame)), 60);
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(canvas, [W, H]);
  assert.equal(await con('scene'), 'MainMenu');
  const scroll = await page.evaluate(() => [document.scrollingElement.scrollHeight <= innerHeight, getComputedStyle(document.body).touchAction]);
  assert.deepEqual(scroll, [true, 'none']);

  named('a rotation to portrait and back resizes the canvas at the pixel ratio');
  await page.setViewportSize({ width: H / DPR, height: W / DPR });
  await until('a portrait canvas', () => page.evaluate(() => document.getElementById('canvas').width === 1080 &&
    document.getElementById('canvas').height === 2340));
  await page.setViewportSize({ width: W / DPR, height: H / DPR });
  await until('a landscape canvas', () => page.evaluate(() => document.getElementById('canvas').width === 2340 &&
    document.getElementById('canvas').height === 1080));

  named("the page's console answers as the headless game's");
  const lines = ['scene', `get ${coins} Text.text`, 'static ControlJuego.Monedas', 'get /UI/Nivel1/Episodios/E2 Button.interactable',
    'get /Nowhere Text.text', 'frobnicate'];
  const native = headlessAnswers(lines);
  const inPage = [];
  for (const l of lines) inPage.push(await con(l));
  if (native) assert.deepEqual(inPage, native);
  else console.log('web test: (no native build at ' + nativeBuild + ': compared with nothing)');

  named('the first tap starts the game, taps on the menu reach level 1');
  await touch('touchStart', [{ x: W / DPR / 2, y: H / DPR / 2, id: nextFinger }]);
  await touch('touchEnd', []);
  nextFinger++;
  await until('the start cover to go', () => page.evaluate(() => document.getElementById('start').hidden));
  await frames(2);
  // Web Audio's contexts, and how many of the game's OpenAL sources play (AL_PLAYING).
  const audioStates = () => page.evaluate(() => ({
    states: Object.values(AL.contexts).map((c) => c.audioCtx.state),
    playing: Object.values(AL.contexts).reduce((n, c) => n + Object.values(c.sources).filter((s) => s.state === 0x1012).length, 0),
  }));
  await until('the sound to start', async () => {
    const a = await audioStates();
    return a.states.length > 0 && a.states.every((s) => s === 'running');
  });
  await tap('/UI/Principal/Jugar');
  await frames(3);
  await tap('/UI/Escenarios/Paginas/Pagina1/Tarjeta');
  await frames(3);
  await tap('/UI/Nivel1/Episodios/E1');
  await until('level 1', async () => (await con('scene')) === 'Nivel1', 60);
  await frames(3);
  if ((await con('active /HUD/Instrucciones')) === 'true') {
    await tap('/HUD/Instrucciones/Entendido');
    await frames(2);
  }

  named('a hidden page (another app, a locked phone) pauses the game and its sound until it shows again');
  // Headless chromium never hides its page: the page is told as a browser tells it.
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await until('the sound held', async () => {
    const a = await audioStates();
    return a.playing === 0 && a.states.every((s) => s !== 'running');
  });
  const clock = await con('get /HUD/Tiempo/Texto Text.text');
  await page.waitForTimeout(1500);
  assert.equal(await con('get /HUD/Tiempo/Texto Text.text'), clock);
  await setHidden(false);
  await until('the sound back', async () => {
    const a = await audioStates();
    return a.playing > 0 && a.states.every((s) => s === 'running');
  });
  await until('the clock running', async () => (await con('get /HUD/Tiempo/Texto Text.text')) !== clock, 10);

  named('a drag of the look thumb turns the view');
  const before = await where(camera);
  await look(300, 150);
  const after = await where(camera);
  const yawPerPixel = angle(after.yaw - before.yaw) / 300;
  const pitchPerPixel = (after.pitch - before.pitch) / 150; // a finger moving up looks up
  assert.ok(Math.abs(yawPerPixel) > 0.01 && Math.abs(pitchPerPixel) > 0.01,
    'the view did not turn: ' + JSON.stringify([before, after]));

  named("the phone's motion turns gyro aim on and turns the view");
  const gyroSwitch = '/HUD/PanelPausa/Ajustes/Marco/Ayuda/Giroscopio/giroscopio/Boton';
  const aimHelp = async () => {
    await tap('/HUD/BotonPausa');
    await frames(3);
    await tap('/HUD/PanelPausa/BotonAjustes');
    await frames(3);
    await tap('/HUD/PanelPausa/Ajustes/Marco/PestanaAyuda');
    await frames(3);
  };
  const closeAimHelp = async () => {
    await tap('/HUD/PanelPausa/Ajustes/Marco/Cerrar');
    await frames(3);
    await tap('/HUD/PanelPausa/Continuar');
    await frames(3);
  };
  // rotationRate in degrees a second, as a phone's browser sends them.
  const motion = (beta, gamma, alpha) => page.evaluate(([beta, gamma, alpha]) =>
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', { rotationRate: { alpha, beta, gamma }, interval: 16 })),
  [beta, gamma, alpha]);
  await aimHelp();
  assert.equal(await con(`text ${gyroSwitch}/Texto`), 'NO GYRO');
  await closeAimHelp();
  await motion(0, 0, 0);
  await aimHelp();
  assert.equal(await con(`text ${gyroSwitch}/Texto`), 'OFF');
  await tap(gyroSwitch);
  await frames(3);
  assert.equal(await con(`text ${gyroSwitch}/Texto`), 'ON');
  await closeAimHelp();
  const still = await where(camera);
  for (let i = 0; i < 8; i++) {
    await motion(-60, -60, 0);
    await frames(1);
  }
  await motion(0, 0, 0);
  await frames(2);
  const turned = await where(camera);
  assert.ok(Math.abs(angle(turned.yaw - still.yaw)) + Math.abs(turned.pitch - still.pitch) > 5,
    'the view did not follow the motion: ' + JSON.stringify([still, turned]));
  await aimHelp(); // gyro aim off again: the rest of the test aims by touch
  await tap(gyroSwitch);
  await frames(3);
  assert.equal(await con(`text ${gyroSwitch}/Texto`), 'OFF');
  await closeAimHelp();

  named('a tap on the fire button kills the zombie the view was turned to, and wins the episode');
  // This kill is the episode's last: the win and its coins are the game's own.
  await conOk('set /Player3 LogicaJugador.CantidadMuertes 11');
  await conOk('set /Player3 Vida.valor 100000'); // the horde may bite while the test aims
  const fire = await where('/HUD/Disparar');
  let killed = false;
  for (let attempt = 0; attempt < 80 && !killed; attempt++) {
    // The nearest zombie's head (the tag Enemigo marks the heads and bodies that take hits).
    const heads = (await con('find Enemigo')).split(' ').filter((z) => z.endsWith('/Cabeza'));
    const eye = await where(camera);
    let best = null;
    for (const z of heads) {
      const life = await con(`get ${z} Vida.valor`);
      if (life.startsWith('error') || Number(life) <= 0) continue;
      const p = await where(z);
      const d = Math.hypot(p.x - eye.x, p.z - eye.z);
      if (!best || d < best.d) best = { path: z, p, d };
    }
    if (!best || best.d > 12) {
      await page.waitForTimeout(500); // the horde is on its way
      continue;
    }
    await conOk(`set ${best.path} Vida.valor 1`);
    const turn = angle((Math.atan2(best.p.x - eye.x, best.p.z - eye.z) * 180) / Math.PI - eye.yaw);
    const up = (Math.atan2(best.p.y - eye.y, best.d) * 180) / Math.PI; // degrees above the horizon
    const upNow = eye.pitch * Math.sign(pitchPerPixel);
    await look(turn / yawPerPixel, (up - upNow) / Math.abs(pitchPerPixel));
    debug('aim', best.path, 'd', best.d.toFixed(1), 'turn', turn.toFixed(1), 'up', up.toFixed(1), 'from', JSON.stringify(eye),
      'to', JSON.stringify(await where(camera)));
    await tapAt(fire.x, fire.y);
    await frames(3);
    killed = Number(await con('get /Player3 LogicaJugador.CantidadMuertes')) >= 12;
  }
  assert.ok(killed, 'no zombie was killed by the fire button');
  await until('the result panel', async () => (await con('active /HUD/Resultado')) === 'true', 30);
  assert.equal(await con('get /HUD/Resultado/Panel/Ganador Text.text'), 'YOU WIN');
  assert.equal(await con('get /HUD/Resultado/Panel/Monedas/Texto Text.text'), '3000');
  assert.equal(await con('static ControlJuego.Monedas'), '3000');

  named('taps close the advert and go back to the menu');
  await until('the way back', async () => {
    const advert = await con('which AdvertOverlay');
    if (advert !== 'null') {
      if ((await con(`active ${advert}/Panel/Close`)) === 'true') await tap(`${advert}/Panel/Close`);
      return false;
    }
    if ((await con('scene')) === 'MainMenu') return true;
    if ((await con('active /HUD/Resultado/Panel/Volver')) === 'true') await tap('/HUD/Resultado/Panel/Volver');
    return false;
  }, 60);
  await frames(3);
  assert.equal(await con(`get ${coins} Text.text`), '3000');
  assert.equal(await con('get /UI/Nivel1/Episodios/E2 Button.interactable'), 'true');

  named('taps change a setting');
  await tap('/UI/Principal/Ajustes');
  await frames(3);
  assert.equal(await con(`text ${music}/Valor`), '100%');
  await tap(`${music}/Menos`);
  await frames(3);
  assert.equal(await con(`text ${music}/Valor`), '90%');
  await tap('/UI/Ajustes/Marco/Cerrar');
  await frames(3);
  assert.equal(await con('active /UI/Ajustes'), 'false');

  named('reloads in the middle of a save leave the old progress or the new');
  assert.equal(await page.evaluate(() => Module.hordaSaved()), null);
  for (const value of [3100, 3200]) {
    await conOk('static ControlJuego.Monedas ' + value);
    await conOk('call /ControlJuego CargarGuardar.Guardar');
    await con('frames 1'); // the save is written at the end of the frame; the reload follows at once
    await page.reload();
    await until('the game after the reload', () => page.evaluate(() => !!(window.hordaTimes && hordaTimes.started)), 60);
    const kept = await con('static ControlJuego.Monedas');
    assert.ok(['3000', '3100', '3200'].includes(kept), 'the coins after a reload mid-save: ' + kept);
    await conOk('static ControlJuego.Monedas 3000');
    await conOk('call /ControlJuego CargarGuardar.Guardar');
    await con('frames 1');
    assert.equal(await page.evaluate(() => Module.hordaSaved()), null);
  }

  named('a reload keeps coins, unlocked episodes and the setting');
  await page.reload();
  await until('the first frame after the reload', () => page.evaluate(() => !!(window.hordaTimes && hordaTimes.firstFrame)), 60);
  await frames(2);
  assert.equal(await con(`get ${coins} Text.text`), '3000');
  assert.equal(await con('get /UI/Nivel1/Episodios/E2 Button.interactable'), 'true');
  assert.equal(await con('get /UI/Nivel1/Episodios/E3 Button.interactable'), 'false');
  await touch('touchStart', [{ x: 100, y: 100, id: nextFinger }]);
  await touch('touchEnd', []);
  nextFinger++;
  await until('the start cover to go', () => page.evaluate(() => document.getElementById('start').hidden));
  await tap('/UI/Principal/Ajustes');
  await frames(3);
  assert.equal(await con(`text ${music}/Valor`), '90%');

  named('the progress file goes out of the page, into the native game and back');
  await page.reload(); // the start cover holds the Export and Import buttons
  await until('the start cover', () => page.evaluate(() => !document.getElementById('start').hidden), 60);
  const [download] = await Promise.all([page.waitForEvent('download'), page.tap('#export')]);
  const exported = await download.path();
  const nativeExe = join(nativeBuild, 'horda');
  if (existsSync(nativeExe)) {
    const data = mkdtempSync(join(tmpdir(), 'horda-web-test-'));
    try {
      copyFileSync(exported, join(data, 'datos.dat'));
      const run = (script) => execFileSync(nativeExe, ['--headless', '--data-dir', data, '--script', '-'],
        { input: script, encoding: 'utf8' }).trim().split('\n');
      assert.deepEqual(run('static ControlJuego.Monedas\nstatic ControlJuego.nivelesDesbloqueados\n'), ['3000', '1']);
      run('static ControlJuego.Monedas 4321\ncall /ControlJuego CargarGuardar.Guardar\nframes 1\n');
      await page.setInputFiles('#import-file', join(data, 'datos.dat'));
      await page.waitForEvent('load', { timeout: 60000 });
      await until('the game after the import', () => page.evaluate(() => !!(window.hordaTimes && hordaTimes.started)), 60);
      assert.equal(await con('static ControlJuego.Monedas'), '4321');
      assert.equal(await con('get /UI/Nivel1/Episodios/E2 Button.interactable'), 'true');
    } finally {
      rmSync(data, { recursive: true, force: true });
    }
  } else {
    console.log('web test: (no native build: the exported file was not read natively)');
  }
  // A file that is not a progress file is refused and changes nothing.
  page.once('dialog', (d) => d.dismiss());
  await page.setInputFiles('#import-file', { name: 'datos.dat', mimeType: 'application/octet-stream', buffer: Buffer.from('not a save') });
  await page.waitForTimeout(500);
  assert.equal(await con('static ControlJuego.Monedas'), existsSync(nativeExe) ? '4321' : '3000');

  named('the page starts offline after the first visit');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await until('the game offline', () => page.evaluate(() => !!(window.hordaTimes && hordaTimes.firstFrame)), 60);
  assert.equal(await con('scene'), 'MainMenu');
  await until("the later levels' package offline", () => page.evaluate(() => hordaPackages['horda-levels'] === 'ready'));
  await context.setOffline(false);

  named('a second page of the game waits while the first is open');
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForFunction(() => document.getElementById('message').style.display === 'flex', null, { timeout: 20000 });
  assert.equal(await second.evaluate(() => !!(window.hordaTimes && hordaTimes.started)), false);
  await second.close();

  named("with the later levels' package held back level 1 plays; level 2 waits for it, then loads");
  // A first visit without a service worker (its requests would pass the route), the later
  // levels' package held on the way until the test lets it through.
  const slow = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  let letThrough;
  const gate = new Promise((ok) => (letThrough = ok));
  let asked = false;
  await slow.route(/horda-levels\.data$/, async (route) => {
    asked = true;
    await gate;
    await route.continue();
  });
  const spage = await slow.newPage();
  spage.on('pageerror', (e) => pageErrors.push(e.message));
  const scon = (line) => spage.evaluate((l) => Module.ccall('horda_console', 'string', ['string'], [l]), line);
  const sUntil = async (what, test, seconds = 60) => {
    const end = Date.now() + seconds * 1000;
    while (!(await test())) {
      assert.ok(Date.now() < end, 'timed out waiting for ' + what);
      await spage.waitForTimeout(100);
    }
  };
  const held = () => spage.evaluate(() => hordaPackages['horda-levels']);
  const errorsLogged = async () => (await scon('log')).split('\n').filter((l) => l.startsWith('error'));
  const playing = () => spage.evaluate(() =>
    Object.values(AL.contexts).reduce((n, c) => n + Object.values(c.sources).filter((s) => s.state === 0x1012).length, 0));
  await spage.goto(url);
  await sUntil('the first frame', () => spage.evaluate(() => !!(window.hordaTimes && hordaTimes.firstFrame)));
  await sUntil('the request for the package', () => asked);
  assert.equal(await held(), 'loading');
  await spage.touchscreen.tap(100, 100); // the start cover (where the menu has no button): the sound starts
  await sUntil('the start cover to go', () => spage.evaluate(() => document.getElementById('start').hidden));
  await spage.waitForTimeout(300); // the tap's last events reach the game before the clicks
  for (const l of ['click /UI/Principal/Jugar', 'frames 10', 'click /UI/Escenarios/Paginas/Pagina1/Tarjeta', 'frames 10',
    'click /UI/Nivel1/Episodios/E1']) {
    const answer = await scon(l);
    assert.ok(!answer.startsWith('error'), l + ': ' + answer);
  }
  await sUntil('level 1', async () => (await scon('scene')) === 'Nivel1');
  await scon('frames 3');
  if ((await scon('active /HUD/Instrucciones')) === 'true') await scon('click /HUD/Instrucciones/Entendido');
  const clock1 = await scon('get /HUD/Tiempo/Texto Text.text');
  await sUntil('level 1 playing', async () => (await scon('get /HUD/Tiempo/Texto Text.text')) !== clock1);
  await sUntil('level 1 sounding', async () => (await playing()) >= 2);
  assert.deepEqual(await errorsLogged(), []);
  assert.ok(!(await scon('load MainMenu')).startsWith('error'));
  assert.ok(!(await scon('call /ControlJuego ControlJuego.CambiarNivel 2')).startsWith('error'));
  await spage.waitForTimeout(1500);
  assert.equal(await held(), 'loading');
  assert.equal(await scon('scene'), 'MainMenu');
  assert.equal(await scon('active /Carga'), 'true'); // the loading screen shows meanwhile
  assert.deepEqual(await errorsLogged(), []);
  letThrough();
  await sUntil('level 2', async () => (await scon('scene')) === 'Nivel2');
  assert.equal(await held(), 'ready');
  await sUntil('level 2 sounding', async () => (await playing()) >= 2);
  assert.deepEqual(await errorsLogged(), []);
  await slow.close();

  named('on a desktop browser a click holds the mouse (Pointer Lock) and losing it pauses as Esc does');
  const desk = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const dpage = await desk.newPage();
  dpage.on('pageerror', (e) => pageErrors.push(e.message));
  const dcon = (line) => dpage.evaluate((l) => Module.ccall('horda_console', 'string', ['string'], [l]), line);
  await dpage.goto(url);
  await dpage.waitForFunction(() => window.hordaTimes && hordaTimes.firstFrame, null, { timeout: 60000 });
  await dpage.mouse.click(640, 360); // the start cover
  for (const l of ['click /UI/Principal/Jugar', 'frames 1', 'click /UI/Escenarios/Paginas/Pagina1/Tarjeta', 'frames 1', 'click /UI/Nivel1/Episodios/E1'])
    assert.ok(!(await dcon(l)).startsWith('error'), l);
  const dUntil = async (what, test) => {
    for (let i = 0; i < 300 && !(await test()); i++) await dpage.waitForTimeout(100);
    assert.ok(await test(), 'timed out waiting for ' + what);
  };
  await dUntil('level 1', async () => (await dcon('scene')) === 'Nivel1');
  await dUntil('the game to want the mouse', () => dpage.evaluate(() => Module._horda_mouse_captured() === 1));
  await dpage.mouse.click(900, 300);
  await dUntil('the lock', () => dpage.evaluate(() => !!document.pointerLockElement));
  assert.equal(await dcon('active /HUD/PanelPausa'), 'false');
  await dpage.evaluate(() => document.exitPointerLock()); // what the browser does on Esc
  await dUntil('the pause', async () => (await dcon('active /HUD/PanelPausa')) === 'true');
  assert.equal(await dpage.evaluate(() => Module._horda_mouse_captured()), 0);
  await desk.close();

  named('no page errors');
  const logged = await page.evaluate(() => window.hordaErrors);
  assert.deepEqual([...pageErrors, ...logged], []);
  console.log('web test: passed');
} catch (e) {
  console.error(`web test: FAILED at "${step}": ${e.stack || e}`);
  await page.screenshot({ path: join(webBuild, 'phone-failure.png') }).catch(() => {});
  process.exitCode = 1;
} finally {
  await browser.close();
  server.kill();
}
