// Debian's Chromium, headless, with an empty profile of its own, as the browser tests drive it.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  console.error('browser_test: no chromium on PATH (set CHROMIUM=...)');
  process.exit(2);
}

// {browser, close()}: close() also removes the profile.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'coffeeshop-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--use-angle=swiftshader',
                '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
                `--user-data-dir=${profile}`];
  // Chromium refuses to start as root with its sandbox on; ordinary users keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args});
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}
