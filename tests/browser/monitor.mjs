// A headless monitor with its web page on a free loopback port, watching one list page that a
// local HTTP peer serves from a folder the test writes.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const program = process.env.YY_PROGRAM;
const peerScript = process.env.YY_HTTP_PEER;

export function until(check, what, ms = 30000) {
  const deadline = Date.now() + ms;
  return new Promise((resolve, reject) => {
    const poll = async () => {
      let value;
      try {
        value = await check();
      } catch (_) { /* not yet */ }
      if (value) return resolve(value);
      if (Date.now() > deadline) return reject(new Error('timed out waiting for ' + what));
      setTimeout(poll, 50);
    };
    poll();
  });
}

function freePort() {
  return new Promise((resolve) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The page of 活动资讯网 with these titles, newest first, as the site lists them.
export function siteHPage(titles) {
  const items = titles.map((t) => `<li><a href="https://h.test/${t}.html">${t}</a>\n<span class="time">05-12</span></li>\n`);
  return `<div class="zuixinhd">最近更新的100个活动</div>\n<ul>\n${items.join('')}</ul>\n<aside class="w"><h3 class="widget-title"><span>热门活动</span></h3>`;
}

export class Monitor {
  constructor() {
    this.folder = mkdtempSync(join(tmpdir(), 'yy-web-'));
    this.data = join(this.folder, 'data');
    this.site = join(this.folder, 'site');
    mkdirSync(this.data, { mode: 0o700 });
    mkdirSync(this.site);
    this.children = [];
  }

  write(name, text) {
    const path = join(this.site, name);
    writeFileSync(path + '.part', text);
    renameSync(path + '.part', path);
  }

  config(args, input) {
    const run = spawnSync(program, [...args, '--dir', this.data], { input, encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`yingyan ${args.join(' ')}: ${run.stderr}`);
    return run.stdout;
  }

  set(field, value) {
    this.config(['config', 'set', field, value]);
  }

  async startSite() {
    const peer = spawn('/usr/bin/python3', [peerScript, '--root', this.site], { stdio: ['ignore', 'pipe', 'inherit'] });
    this.children.push(peer);
    const lines = createInterface({ input: peer.stdout });
    this.siteUrl = await new Promise((resolve, reject) => {
      lines.once('line', (line) => resolve('http://127.0.0.1:' + line.split(' ')[1]));
      peer.once('exit', () => reject(new Error('the HTTP peer ended')));
    });
  }

  async served() {
    return Number(await (await fetch(this.siteUrl + '/peer/served')).text());
  }

  async startRunner() {
    const port = await freePort();
    this.url = `http://127.0.0.1:${port}`;
    const runner = spawn(program, ['--headless', '--web', `127.0.0.1:${port}`, '--dir', this.data],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    this.children.push(runner);
    this.output = '';
    runner.stdout.on('data', (chunk) => { this.output += chunk; });
    runner.stderr.on('data', (chunk) => process.stderr.write(chunk));
    await until(async () => (await fetch(this.url + '/')).ok, 'the web page');
  }

  stop() {
    for (const child of this.children.reverse()) child.kill('SIGTERM');
    rmSync(this.folder, { recursive: true, force: true });
  }
}
