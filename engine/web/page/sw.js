// sw.js — Propbox's service worker. It keeps every file of the app in a cache made at install,
// so that the app starts with no network after the first visit, and serves the page with the
// cross-origin isolation headers that the app's threads (shared memory) need, whatever server
// the files came from. Other files of the site (the remote configuration, scripts) come from
// the network first and from their last copy when it is unreachable.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "propbox-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: "reload"}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(keys.filter((k) => k.startsWith("propbox-") && k !== CACHE)
    .map((k) => caches.delete(k)))).then(() => self.clients.claim()));
});

function isolated(response) {
  if (!response || response.status === 0 || response.type === "opaque") return response;
  const headers = new Headers(response.headers);
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  headers.set("Cross-Origin-Resource-Policy", "same-origin");
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers});
}

function keyOf(url) {
  const path = url.pathname.substring(new URL(self.registration.scope).pathname.length);
  return path === "" ? "./" : path;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const key = keyOf(url);
  const packaged = FILES.includes(key);
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    if (packaged) {
      const hit = await cache.match(key);
      if (hit) return isolated(hit);
    }
    try {
      const response = await fetch(request);
      if (response.ok && !packaged) cache.put(request, response.clone());
      return isolated(response);
    } catch (error) {
      const copy = await cache.match(request, {ignoreSearch: false});
      if (copy) return isolated(copy);
      throw error;
    }
  })());
});

// A tapped reminder opens the app (or the tab it runs in) marked as opened from a reminder.
self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({type: "window"}).then((tabs) => {
    if (tabs.length) return tabs[0].focus();
    return self.clients.openWindow("./?from=notification");
  }));
});
