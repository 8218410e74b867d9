// Figures of the web build (make bench-web):
//   node bench/web_page.mjs [WEB_BUILD] [NATIVE_BUILD]
// - bench_zombies' frame at 100 and 500 zombies in wasm under Node against the native
//   benchmark, alternating, three runs each (medians of the per-frame medians);
// - the download, raw and compressed (sizes.json, written by make web);
// - in Debian's headless chromium as a phone held sideways (2340x1080 at DPR 3): time to
//   the menu's first frame, time from the episode's button to level 1's first frame, and
//   the longest frame in between, on loopback and under an emulated mid-range phone
//   (4x CPU slowdown) on a 10 Mbit/s link with 40 ms latency, first visits (no cache).
// WebGL is SwiftShader here (the CPU draws): frame times say nothing of a phone's GPU.
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const webBuild = resolve(process.argv[2] || join(root, 'build-web'));
const nativeBuild = resolve(process.argv[3] || join(root, 'build'));
const { chromium } = await import(join(root, 'tests/web/node_modules/playwright-core/index.mjs'));
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const ms = (x) => (x === undefined ? '-' : x.toFixed(0) + ' ms');

// ---- bench_zombies, wasm against native. ----
function zombieFrames(cmd, args, cwd) {
  const out = execFileSync(cmd, [...args, '--benchmark_filter=BM_ZombieFrame/(100|500)/'], { cwd, encoding: 'utf8' });
  const got = {};
  for (const m of out.matchAll(/BM_ZombieFrame\/(\d+)\/\S+.*?median_ms=([\d.]+)/g)) got[m[1]] = Number(m[2]);
  return got;
}
const runs = { wasm: { 100: [], 500: [] }, native: { 100: [], 500: [] } };
for (let i = 0; i < 3; i++) {
  const w = zombieFrames('node', ['--no-experimental-fetch', 'bench_zombies.js'], webBuild);
  const n = zombieFrames(join(nativeBuild, 'bench_zombies'), [], nativeBuild);
  for (const k of [100, 500]) {
    runs.wasm[k].push(w[k]);
    runs.native[k].push(n[k]);
  }
}
console.log('bench_zombies, median frame (ms), three runs each:');
for (const k of [100, 500]) {
  const w = median(runs.wasm[k]), n = median(runs.native[k]);
  console.log(`  ${k} zombies: wasm ${w.toFixed(3)}, native ${n.toFixed(3)}, ratio ${(w / n).toFixed(2)}x`);
}

// ---- The download. ----
const sizes = JSON.parse(readFileSync(join(webBuild, 'sizes.json'), 'utf8'));
const mb = (x) => (x / 1048576).toFixed(2) + ' MB';
console.log(`download: ${mb(sizes.total.size)} raw, ${mb(sizes.total.gz)} gzip, ${mb(sizes.total.br)} brotli`);
console.log(`  before the menu and level 1: ${mb(sizes.first.size)} raw, ${mb(sizes.first.gz)} gzip, ${mb(sizes.first.br)} brotli`);
for (const name of ['horda.wasm', 'horda.data', 'horda-levels.data', 'horda.js']) {
  const f = sizes.files[name];
  console.log(`  ${name}: ${mb(f.size)} raw, ${mb(f.gz)} gzip, ${mb(f.br)} brotli`);
}

// ---- The page. ----
const server = spawn('python3', [join(root, 'tools/web/serve.py'), '--dir', webBuild, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((ok) => {
  let out = '';
  server.stdout.on('data', (d) => {
    out += d;
    const m = out.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
    if (m) ok(m[1]);
  });
});
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.HORDA_CHROMIUM || '/usr/bin/chromium', args });

async function visit(slow) {
  const context = await browser.newContext({ viewport: { width: 780, height: 360 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (slow) {
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.hordaTimes && hordaTimes.firstFrame, null, { timeout: 180000, polling: 100 });
  const menu = await page.evaluate(() => hordaTimes.firstFrame);
  // The later levels' package, in the background from the menu's first frame on.
  await page.waitForFunction(() => hordaTimes['package horda-levels'], null, { timeout: 180000, polling: 100 });
  const later = await page.evaluate(() => hordaTimes['package horda-levels']);
  // Every animation frame's time, and when level 1 draws its first one.
  const level = await page.evaluate(() => new Promise((ok) => {
    const con = (l) => Module.ccall('horda_console', 'string', ['string'], [l]);
    for (const l of ['click /UI/Principal/Jugar', 'frames 1', 'click /UI/Escenarios/Paginas/Pagina1/Tarjeta', 'frames 1']) con(l);
    const start = performance.now();
    con('click /UI/Nivel1/Episodios/E1');
    let last = start, longest = 0, seen = 0;
    const tick = (t) => {
      longest = Math.max(longest, t - last);
      last = t;
      if (con('scene') === 'Nivel1' && ++seen === 2) return ok({ playable: t - start, longest });
      if (t - start > 120000) return ok({ playable: NaN, longest });
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }));
  await context.close();
  return { menu, later, ...level };
}
for (const [name, slow] of [['loopback', false], ['mid-range phone, 10 Mbit/s', true]]) {
  const v = [];
  for (let i = 0; i < 3; i++) v.push(await visit(slow));
  console.log(`${name} (median of 3): menu's first frame ${ms(median(v.map((x) => x.menu)))}, level 1 playable ` +
    `${ms(median(v.map((x) => x.playable)))} after the episode's button, longest frame of the load ${ms(median(v.map((x) => x.longest)))}, ` +
    `later levels' package in place ${ms(median(v.map((x) => x.later)))}`);
}
await browser.close();
server.kill();
