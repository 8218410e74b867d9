// Writes the page into the web build's folder and the compressed copies the server sends:
//   node tools/web/package-page.mjs PAGE_DIR BUILD_DIR
// - index.html, horda-page.js (with the files' sizes, for the loading bar), the manifest,
//   the icons (drawn here) and sw.js (with the build's version and file list);
// - NAME.gz and NAME.br beside every file worth compressing (only when older than it);
// - sizes.json: each file's raw, gzip and brotli size, the total and the first download's
//   (everything but the later levels' package; the figures in docs/web.md).
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, deflateSync, gzipSync } from 'node:zlib';

const [pageDir, out] = process.argv.slice(2);
if (!pageDir || !out) {
  console.error('usage: package-page.mjs PAGE_DIR BUILD_DIR');
  process.exit(2);
}

// ---- Icons: a red ring and sight on black, drawn as RGBA and written as PNG. ----
function crc32(buf) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < buf.length; n++) {
    c = (crc ^ buf[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
function png(size, pixel) {
  const raw = Buffer.alloc((size * 4 + 1) * size);
  for (let y = 0; y < size; y++) {
    raw[y * (size * 4 + 1)] = 0;
    for (let x = 0; x < size; x++) {
      const [r, g, b] = pixel((x + 0.5) / size, (y + 0.5) / size);
      const at = y * (size * 4 + 1) + 1 + x * 4;
      raw[at] = r; raw[at + 1] = g; raw[at + 2] = b; raw[at + 3] = 255;
    }
  }
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const td = Buffer.concat([Buffer.from(type), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(td));
    return Buffer.concat([len, td, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; ihdr[9] = 6; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}
function icon(u, v) {
  const dx = u - 0.5, dy = v - 0.5, d = Math.hypot(dx, dy);
  const ring = Math.abs(d - 0.27) < 0.035;
  const cross = (Math.abs(dx) < 0.018 && Math.abs(dy) < 0.36 && Math.abs(dy) > 0.1) ||
                (Math.abs(dy) < 0.018 && Math.abs(dx) < 0.36 && Math.abs(dx) > 0.1);
  const dot = d < 0.04;
  if (ring || cross || dot) return [205, 30, 30];
  const shade = Math.max(0, 1 - d * 1.6);
  return [Math.round(28 * shade), Math.round(6 * shade), Math.round(6 * shade)];
}
for (const size of [192, 512]) writeFileSync(join(out, `icon-${size}.png`), png(size, icon));

// ---- The game's files, their sizes and the compressed copies. ----
// The data packages (tools/web/split-assets.py): the first is part of the first download,
// the later ones the page fetches in the background once the menu shows.
const split = JSON.parse(readFileSync(join(out, 'horda-packages.json'), 'utf8'));
const later = Object.keys(split.packages).filter((name) => name !== 'horda');
const laterFiles = later.flatMap((name) => [split.packages[name].data, split.packages[name].js]);
const game = ['horda.js', 'horda.wasm', 'horda.data', 'horda-data.js', ...laterFiles];
const compressible = /\.(js|wasm|data|html|json|webmanifest)$/;
function compress(name) {
  const path = join(out, name);
  const src = statSync(path);
  const raw = readFileSync(path);
  const copies = [
    ['.gz', () => gzipSync(raw, { level: 9 })],
    ['.br', () => brotliCompressSync(raw, { params: {
      [constants.BROTLI_PARAM_QUALITY]: raw.length > 4 << 20 ? 9 : 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } })],
  ];
  const sizes = { size: raw.length };
  for (const [ext, make] of copies) {
    const target = path + ext;
    if (!existsSync(target) || statSync(target).mtimeMs < src.mtimeMs) writeFileSync(target, make());
    sizes[ext.slice(1)] = statSync(target).size;
  }
  return sizes;
}

const files = {};
for (const name of game) files[name] = { size: statSync(join(out, name)).size };

const packages = {};
for (const [name, p] of Object.entries(split.packages)) packages[name] = { data: p.data, js: p.js };
const build = { files, packages, scenes: split.scenes };
const pageJs = readFileSync(join(pageDir, 'horda-page.js'), 'utf8').replace('/*HORDA_BUILD*/ null', JSON.stringify(build));
writeFileSync(join(out, 'horda-page.js'), pageJs);
copyFileSync(join(pageDir, 'index.html'), join(out, 'index.html'));
copyFileSync(join(pageDir, 'manifest.webmanifest'), join(out, 'manifest.webmanifest'));

const cached = ['./', 'index.html', 'horda-page.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', ...game];
const hash = createHash('sha256');
for (const name of cached.slice(1)) hash.update(name).update(readFileSync(join(out, name)));
const version = hash.digest('hex').slice(0, 16);
const sw = readFileSync(join(pageDir, 'sw.js'), 'utf8')
  .replace("/*HORDA_VERSION*/ 'dev'", JSON.stringify(version))
  .replace('/*HORDA_FILES*/ []', JSON.stringify(cached));
writeFileSync(join(out, 'sw.js'), sw);

const report = { version, files: {} };
for (const name of [...cached.slice(1), 'sw.js']) {
  report.files[name] = compressible.test(name) ? compress(name) : { size: statSync(join(out, name)).size };
}
const sum = (key) => Object.values(report.files).reduce((a, f) => a + (f[key] || f.size), 0);
report.total = { size: sum('size'), gz: sum('gz'), br: sum('br') };
// What a first visit downloads before the menu and level 1 play: all but the later packages.
const firstSum = (key) => Object.entries(report.files).filter(([name]) => !laterFiles.includes(name))
  .reduce((a, [, f]) => a + (f[key] || f.size), 0);
report.first = { size: firstSum('size'), gz: firstSum('gz'), br: firstSum('br') };
writeFileSync(join(out, 'sizes.json'), JSON.stringify(report, null, 2) + '\n');
const mb = (x) => (x / 1048576).toFixed(2) + ' MB';
console.log(`page: ${mb(report.total.size)} raw, ${mb(report.total.gz)} gzip, ${mb(report.total.br)} brotli; ` +
  `before the menu and level 1: ${mb(report.first.size)} raw, ${mb(report.first.gz)} gzip, ${mb(report.first.br)} brotli`);
