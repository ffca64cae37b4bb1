// The service worker: keeps one build of the site for offline play after a first visit.
//
// Each build has a cache of its own, named for the build ("coffeeshop-" + its version). Installing
// copies the build's files into it (from the browser's HTTP cache where the visit already
// downloaded them, checked against their hashes, so nothing is downloaded twice and nothing of
// another build slips in); the program and data in the form a page fetched them and the pictures
// pack it used are added when the page names them, or taken from an earlier build's cache where
// they are the same. A new build served is a new sw.js: it installs beside the old one, takes over
// at once and removes the caches of other builds, so the next visit plays the new build.
'use strict';

// This build's version, its files by name with their SHA-256, and those every visit needs (kept
// on install; the others, the program and data in either form, the pictures packs and the larger
// icon, are kept as they are used), written by web/site.py.
const BUILD = null;
const CACHE = 'coffeeshop-' + BUILD.version;

// Whether a body is this build's file `name`. A compressed form (NAME.gz) may arrive inflated, from
// a server that sends it with Content-Encoding: gzip: then its bytes are the plain file's.
function ofBuild(name, hash) {
  if (hash === BUILD.files[name]) return true;
  return name.endsWith('.gz') && hash === BUILD.files[name.slice(0, -3)];
}

// What the cache holds for the file `name`, or undefined. The page asks for a compressed form first
// (NAME.gz, which it inflates) and takes plain bytes where they come instead: a visit that fetched
// the plain file kept that one, which then stands for both.
async function keptAs(cache, name) {
  const kept = await cache.match(name);
  if (kept || !name.endsWith('.gz') || !(name.slice(0, -3) in BUILD.files)) return kept;
  return cache.match(name.slice(0, -3));
}

async function sha256(buffer) {
  const digest = await crypto.subtle.digest('SHA-256', buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file of this build into the cache: first what the HTTP cache holds, then, when that is
// missing or of another build, the server's copy.
async function keep(cache, name) {
  if (!(name in BUILD.files)) return;
  if (await keptAs(cache, name)) return;
  for (const mode of ['force-cache', 'reload']) {
    let response;
    try {
      response = await fetch(name, {cache: mode});
    } catch (e) {
      if (mode === 'reload') throw e;
      continue;
    }
    if (!response.ok) {
      if (mode === 'reload') throw new Error(name + ': HTTP ' + response.status);
      continue;
    }
    const body = await response.clone().arrayBuffer();
    if (!ofBuild(name, await sha256(body))) {
      if (mode === 'reload') throw new Error(name + ' is not of build ' + BUILD.version);
      continue;
    }
    await cache.put(name, response);
    return;
  }
}

// The files of this build an earlier build's cache holds (the same name and bytes), taken into
// this build's cache: the program, data and pictures an earlier visit used stay there for offline
// play without the page fetching them again.
async function carryOver(cache) {
  for (const other of await caches.keys()) {
    if (!other.startsWith('coffeeshop-') || other === CACHE) continue;
    const old = await caches.open(other);
    for (const request of await old.keys()) {
      const name = new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length);
      if (BUILD.core.includes(name) || !(name in BUILD.files) || (await cache.match(name))) continue;
      const response = await old.match(request);
      const body = await response.clone().arrayBuffer();
      if (ofBuild(name, await sha256(body))) await cache.put(name, response);
    }
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const name of BUILD.core) await keep(cache, name);
    await carryOver(cache);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('coffeeshop-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  const names = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const name of names) {
      if (typeof name !== 'string') continue;
      try {
        await keep(cache, name);
      } catch (e) {
        console.warn('coffeeshop: ' + name + ' was not kept for offline play: ' + e.message);
      }
    }
  })());
});

// The file of this build a request asks for, or null: the site's own files by name, and any page
// address of the site (index.html, with or without its query) as index.html.
function fileOf(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) return 'index.html';
  return name in BUILD.files ? name : null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await keptAs(cache, name);
    if (kept) return kept;
    const response = await fetch(event.request);
    // A file kept as it is used (a pack the page fetches itself, an icon) is kept as it passes,
    // once its bytes are this build's.
    if (response.ok && !BUILD.core.includes(name)) {
      const copy = response.clone();
      event.waitUntil(copy.arrayBuffer().then(async (body) => {
        if (ofBuild(name, await sha256(body))) {
          const type = response.headers.get('Content-Type') || 'application/octet-stream';
          await cache.put(name, new Response(body, {headers: {'Content-Type': type}}));
        }
      }));
    }
    return response;
  })());
});
