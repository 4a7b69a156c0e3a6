// app.js — the page's half of Propbox in the browser: it starts the WebAssembly app with the
// options of the address, shows its frames in the canvas, feeds it touch, mouse, keys, motion
// and the back button, plays its sound through Web Audio, keeps its data folder in IndexedDB,
// holds one instance per browser profile, and runs the offline service worker.
//
// Address options: ?seed=N, ?offline=1, ?noads=1, ?verbose=1, ?fps=1, ?stats=1, ?from=notification;
// ?script=NAME runs scripts/NAME.txt headless (as the desktop's --headless --script) and, with
// ?report=URL, sends what the script wrote (screenshots, dumps), the log and the data folder's
// listing there; ?live=SECONDS goes on in the canvas after the script and reports the frame rate.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("screen");
  const notice = document.getElementById("notice");
  // Reports go to a test server on this machine only: a link's ?report= never sends the log,
  // the files a script wrote or the data folder's listing anywhere else.
  const reportUrl = (function () {
    try {
      const url = new URL(params.get("report") || "");
      const local = url.hostname === "127.0.0.1" || url.hostname === "localhost" || url.hostname === "[::1]";
      return local && url.protocol === "http:" ? url.origin : "";
    } catch (e) {
      return "";
    }
  })();
  const scriptName = params.get("script") || "";
  const liveSeconds = Number(params.get("live") || 0);
  const logLines = [];
  const loadStart = performance.now();   // the page's own clock starts at navigation
  let module = null;                      // the Emscripten module once it runs
  let frameW = 540, frameH = 960;         // the canvas's pixels (the engine's screen)
  let firstFrameAt = 0;

  function say(text) {
    notice.textContent = text;
    notice.classList.add("shown");
  }

  function log(line) {
    if (logLines.length < 5000) logLines.push(line);
  }

  function report(kind, body) {
    if (!reportUrl) return Promise.resolve();
    // text/plain keeps the request simple (no preflight) for a report server on another port.
    return fetch(reportUrl + "/" + kind + "?run=" + encodeURIComponent(params.get("run") || scriptName), {
      method: "POST", mode: "cors", headers: {"Content-Type": "text/plain"}, body: JSON.stringify(body)
    }).catch(() => {});
  }

  window.addEventListener("error", (e) => { log("page error: " + e.message); report("error", {message: e.message}); });

  // ---- the service worker: offline start, and the isolation headers threads need ----
  async function registerWorker() {
    if (!("serviceWorker" in navigator)) return null;
    try {
      const reg = await navigator.serviceWorker.register("sw.js");
      await navigator.serviceWorker.ready;
      return reg;
    } catch (e) {
      log("service worker: " + e);
      return null;
    }
  }

  // ---- one instance per browser profile ----
  function holdInstance() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request("propbox-instance", {ifAvailable: true}, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise(() => {});   // held until the tab goes
      });
    });
  }

  // ---- the canvas: portrait, fitted to the window, in device pixels ----
  function fit() {
    const ww = window.innerWidth, wh = window.innerHeight;
    let cssW = ww, cssH = ww * 16 / 9;
    if (cssH > wh) { cssH = wh; cssW = wh * 9 / 16; }
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(9, Math.min(1080, Math.round(cssW * dpr)));
    const h = Math.round(w * 16 / 9);
    canvas.style.width = cssW + "px";
    canvas.style.height = cssH + "px";
    if (w !== frameW || h !== frameH || canvas.width !== w) {
      frameW = w; frameH = h;
      if (module && module._propbox_resize) module._propbox_resize(w, h);
    }
  }

  // Rows arrive as little-endian ARGB words (bytes B, G, R, A): WebGL takes them as RGBA and
  // the shader swaps red and blue; without WebGL the 2D context gets swapped copies.
  const screen = (function () {
    let gl = null, texture = null, texW = 0, texH = 0, copy = null, sharedOk = true;
    let ctx2d = null, image = null, dirtyTop = 0, dirtyBottom = 0;
    function heap() { return new Uint8Array(module.wasmMemory.buffer); }
    function setupGl() {
      gl = canvas.getContext("webgl", {alpha: false, antialias: false, depth: false, preserveDrawingBuffer: false});
      if (!gl) return false;
      const vs = gl.createShader(gl.VERTEX_SHADER);
      gl.shaderSource(vs, "attribute vec2 p; varying vec2 uv; void main() { uv = vec2(p.x + 1.0, 1.0 - p.y) * 0.5; gl_Position = vec4(p, 0.0, 1.0); }");
      gl.compileShader(vs);
      const fs = gl.createShader(gl.FRAGMENT_SHADER);
      gl.shaderSource(fs, "precision mediump float; uniform sampler2D t; varying vec2 uv; void main() { gl_FragColor = vec4(texture2D(t, uv).bgr, 1.0); }");
      gl.compileShader(fs);
      const prog = gl.createProgram();
      gl.attachShader(prog, vs); gl.attachShader(prog, fs); gl.linkProgram(prog);
      if (!gl.getProgramParameter(prog, gl.LINK_STATUS)) { gl = null; return false; }
      gl.useProgram(prog);
      const buf = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, buf);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
      const loc = gl.getAttribLocation(prog, "p");
      gl.enableVertexAttribArray(loc);
      gl.vertexAttribPointer(loc, 2, gl.FLOAT, false, 0, 0);
      texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 4);
      return true;
    }
    function size(w, h) {
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
      if (gl) {
        if (texW !== w || texH !== h) {
          gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
          texW = w; texH = h;
        }
      } else if (!image || image.width !== w || image.height !== h) {
        image = ctx2d.createImageData(w, h);
        dirtyTop = h; dirtyBottom = 0;
      }
    }
    return {
      kind: "",
      init() {
        // A lost WebGL context (the browser reclaimed the GPU) comes back empty: it is made
        // again and the app sends its next frame whole.
        canvas.addEventListener("webglcontextlost", (e) => e.preventDefault());
        canvas.addEventListener("webglcontextrestored", () => {
          texW = 0; texH = 0;
          if (setupGl() && module && module._propbox_resend) module._propbox_resend();
        });
        if (setupGl()) { this.kind = "webgl"; return; }
        ctx2d = canvas.getContext("2d", {alpha: false});
        this.kind = "2d";
      },
      rows(ptr, w, h, y, n) {
        size(w, h);
        const bytes = w * n * 4;
        const src = heap().subarray(ptr, ptr + bytes);
        if (gl) {
          if (sharedOk) {
            try { gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y, w, n, gl.RGBA, gl.UNSIGNED_BYTE, src); return; }
            catch (e) { sharedOk = false; }   // this browser takes no views of shared memory
          }
          if (!copy || copy.length < bytes) copy = new Uint8Array(bytes);
          const part = copy.subarray(0, bytes);
          part.set(src);
          gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y, w, n, gl.RGBA, gl.UNSIGNED_BYTE, part);
          return;
        }
        const out = image.data;
        for (let i = 0, o = y * w * 4; i < bytes; i += 4, o += 4) {
          out[o] = src[i + 2]; out[o + 1] = src[i + 1]; out[o + 2] = src[i]; out[o + 3] = 255;
        }
        dirtyTop = Math.min(dirtyTop, y);
        dirtyBottom = Math.max(dirtyBottom, y + n);
      },
      show(w, h) {
        if (!firstFrameAt) {
          firstFrameAt = performance.now();
          report("first-frame", {ms: firstFrameAt - loadStart, renderer: this.kind});
        }
        if (gl) {
          gl.viewport(0, 0, w, h);
          gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
          return;
        }
        if (dirtyBottom > dirtyTop) ctx2d.putImageData(image, 0, 0, 0, dirtyTop, w, dirtyBottom - dirtyTop);
        dirtyTop = h; dirtyBottom = 0;
      }
    };
  })();

  // ---- sound: Web Audio from the first touch on ----
  const audio = {
    attached: false, frames: 256, rate: 48000, context: null, node: null,
    attach(frames, rate) { this.attached = true; this.frames = frames; this.rate = rate; },
    detach() {
      this.attached = false;
      if (this.node) this.node.disconnect();
      if (this.context) this.context.close();
      this.node = null; this.context = null;
    },
    start() {
      if (!this.attached || this.context) {
        if (this.context && this.context.state === "suspended") this.context.resume();
        return;
      }
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try { this.context = new Context({latencyHint: "interactive", sampleRate: this.rate}); }
      catch (e) { this.context = new Context({latencyHint: "interactive"}); }
      const ctx = this.context;
      this.node = ctx.createScriptProcessor(this.frames, 0, 1);
      this.node.onaudioprocess = (e) => {
        const out = e.outputBuffer.getChannelData(0);
        const ptr = module._propbox_audio_fill(out.length);
        if (!ptr) { out.fill(0); return; }
        out.set(new Float32Array(module.wasmMemory.buffer, ptr, out.length));
      };
      this.node.connect(ctx.destination);
      const tell = () => module._propbox_audio_running(ctx.state === "running" ? 1 : 0, ctx.sampleRate | 0);
      ctx.onstatechange = tell;
      if (ctx.state !== "running") ctx.resume().then(tell, tell);
      tell();
    }
  };

  // ---- the data folder in IndexedDB ----
  // Saves go to the in-memory folder at once; every change is copied to IndexedDB in one
  // transaction, which the browser applies whole or not at all, so a tab closed mid-save keeps
  // the earlier copy. Writes are noticed where the app's file calls end (a rename, a removal,
  // the close of a file opened for writing).
  const storage = {
    syncing: false, again: false, timer: 0, saved: 0, failed: "",
    watch(FS) {
      const touches = (path) => typeof path === "string" && path.startsWith("/data/");
      const rename = FS.rename, unlink = FS.unlink, close = FS.close, rmdir = FS.rmdir;
      FS.rename = (a, b) => { const r = rename(a, b); if (touches(a) || touches(b)) storage.changed(); return r; };
      FS.unlink = (p) => { const r = unlink(p); if (touches(p)) storage.changed(); return r; };
      FS.rmdir = (p) => { const r = rmdir(p); if (touches(p)) storage.changed(); return r; };
      FS.close = (stream) => {
        const wrote = (stream.flags & 3) !== 0 && touches(stream.path);
        const r = close(stream);
        if (wrote) storage.changed();
        return r;
      };
    },
    changed() {
      if (this.syncing) { this.again = true; return; }
      if (!this.timer) this.timer = setTimeout(() => this.sync(), 100);
    },
    sync() {
      clearTimeout(this.timer);
      this.timer = 0;
      if (this.syncing) { this.again = true; return; }
      this.syncing = true;
      this.again = false;
      module.FS.syncfs(false, (err) => {
        this.syncing = false;
        if (err) {
          this.failed = String(err);
          log("Saving to the browser's storage failed: " + err);
        } else {
          this.saved++;
        }
        if (this.again) this.changed();
        else if (this.waiting) { const w = this.waiting; this.waiting = null; w(); }
      });
    },
    // Resolves once everything written so far is in IndexedDB.
    flush() {
      return new Promise((resolve) => {
        if (!this.syncing && !this.timer) { this.waiting = resolve; this.sync(); return; }
        this.waiting = resolve;
        if (this.timer) this.sync();
      });
    },
    listing() {
      const out = [];
      const walk = (dir) => {
        for (const name of module.FS.readdir(dir)) {
          if (name === "." || name === "..") continue;
          const path = dir + "/" + name;
          const st = module.FS.stat(path);
          if (module.FS.isDir(st.mode)) walk(path);
          else out.push(path.substring("/data/".length));
        }
      };
      try { walk("/data"); } catch (e) { log("listing the data folder: " + e); }
      return out.sort();
    }
  };

  // ---- input ----
  const pointers = new Map();   // pointerId -> {x, y}
  let mainPointer = null, pinchDistance = 0, gestureDone = false;

  function toFrame(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * frameW / r.width, (e.clientY - r.top) * frameH / r.height];
  }

  function firstGesture() {
    if (gestureDone) return;
    gestureDone = true;
    audio.start();
    // A browser that asks before it reports motion (iOS) asks on a touch.
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === "function")
      DeviceMotionEvent.requestPermission().then((s) => { if (s === "granted") listenMotion(); }, () => {});
    if (window.Notification && Notification.permission === "default" && !scriptName)
      Notification.requestPermission().catch(() => {});
  }

  function spread() {
    const p = [...pointers.values()];
    return Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y);
  }

  function listenInput() {
    canvas.addEventListener("pointerdown", (e) => {
      e.preventDefault();
      firstGesture();
      canvas.focus();
      canvas.setPointerCapture(e.pointerId);
      const [x, y] = toFrame(e);
      pointers.set(e.pointerId, {x, y});
      if (mainPointer === null) {
        mainPointer = e.pointerId;
        module._propbox_pointer(0, x, y);
      } else if (pointers.size === 2) {
        pinchDistance = spread();
      }
    });
    canvas.addEventListener("pointermove", (e) => {
      if (!pointers.has(e.pointerId)) {
        if (e.pointerType === "mouse" && mainPointer === null) { const [x, y] = toFrame(e); module._propbox_pointer(1, x, y); }
        return;
      }
      const [x, y] = toFrame(e);
      pointers.set(e.pointerId, {x, y});
      if (pointers.size === 2 && pinchDistance > 0) {
        const d = spread();
        if (d > 0) module._propbox_zoom(d / pinchDistance);
        pinchDistance = d;
      }
      if (e.pointerId === mainPointer) module._propbox_pointer(1, x, y);
    });
    const up = (e) => {
      if (!pointers.has(e.pointerId)) return;
      const [x, y] = toFrame(e);
      pointers.delete(e.pointerId);
      if (pointers.size < 2) pinchDistance = 0;
      if (e.pointerId === mainPointer) {
        mainPointer = null;
        module._propbox_pointer(2, x, y);
      }
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    canvas.addEventListener("wheel", (e) => {
      e.preventDefault();
      if (e.deltaY) module._propbox_wheel(e.deltaY < 0 ? 1 : -1);
    }, {passive: false});
    window.addEventListener("keydown", (e) => {
      firstGesture();
      if (e.key === "Escape") { e.preventDefault(); module._propbox_back(); }
      else if (e.key === "F3") { e.preventDefault(); module._propbox_diagnostics(); }
      else if ((e.key === "s" || e.key === "S") && !e.repeat) module._propbox_shake();
    });
    // The browser's back (a phone's back key, a swipe, the toolbar) is the app's back key:
    // one entry of history is kept in front, and taken again at every back.
    history.pushState({propbox: true}, "");
    window.addEventListener("popstate", () => {
      if (quitting) return;
      module._propbox_back();
      history.pushState({propbox: true}, "");
    });
    document.addEventListener("visibilitychange", () => {
      module._propbox_hidden(document.hidden ? 1 : 0);
      if (document.hidden) storage.sync();
    });
    window.addEventListener("pagehide", () => storage.sync());
    window.addEventListener("resize", fit);
    window.addEventListener("online", () => {});
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission !== "function") listenMotion();
  }

  // devicemotion gives m/s² with +y up at rest (Android's axes; iOS reports them turned round);
  // the engine takes g with y down at rest.
  let motionListening = false;
  function listenMotion() {
    if (motionListening) return;
    motionListening = true;
    const flip = /iPhone|iPad|iPod/.test(navigator.userAgent) ? 1 : -1;
    window.addEventListener("devicemotion", (e) => {
      const a = e.accelerationIncludingGravity;
      if (!a || a.x === null || a.y === null) return;
      const k = flip / 9.80665;
      module._propbox_motion(a.x * k, a.y * k, (a.z || 0) * k);
    });
  }

  // ---- the camera torch ----
  let cameraTrack = null;
  const camera = {
    ask() {
      const answer = (granted, torch) => module._propbox_camera_answer(granted ? 1 : 0, torch ? 1 : 0);
      if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) { answer(true, false); return; }
      navigator.mediaDevices.getUserMedia({video: {facingMode: {ideal: "environment"}}, audio: false}).then((stream) => {
        const track = stream.getVideoTracks()[0];
        const caps = track && track.getCapabilities ? track.getCapabilities() : {};
        if (caps && caps.torch) {
          cameraTrack = track;   // kept open: the torch lives on its track
          answer(true, true);
        } else {
          stream.getTracks().forEach((t) => t.stop());
          answer(true, false);
        }
      }, (err) => {
        // Refused by the user or the page's rights; any other failure (no camera) leaves the
        // screen glow.
        const refused = err && (err.name === "NotAllowedError" || err.name === "SecurityError");
        answer(!refused, false);
      });
    },
    torch(on) {
      if (cameraTrack) cameraTrack.applyConstraints({advanced: [{torch: on}]}).catch((e) => log("torch: " + e));
    }
  };

  // ---- what the app calls (through Module.propbox) ----
  let quitting = false;
  const hooks = {
    canvasWidth: () => frameW,
    canvasHeight: () => frameH,
    rows: (p, w, h, y, n) => screen.rows(p, w, h, y, n),
    show: (w, h) => screen.show(w, h),
    audioAttach: (frames, rate) => audio.attach(frames, rate),
    audioDetach: () => audio.detach(),
    vibrate: (ms) => (navigator.vibrate ? navigator.vibrate(ms) : false),
    askCamera: () => camera.ask(),
    torch: (on) => camera.torch(on),
    openUrl: (url) => {
      const a = document.createElement("a");
      a.href = url; a.target = "_blank"; a.rel = "noopener noreferrer";
      a.click();
      return true;
    },
    notify: (title, body) => {
      if (!window.Notification || Notification.permission !== "granted") return;
      navigator.serviceWorker && navigator.serviceWorker.ready
        ? navigator.serviceWorker.ready.then((r) => r.showNotification(title, {body, icon: "icon-192.png", data: {url: "./?from=notification"}}))
        : new Notification(title, {body, icon: "icon-192.png"});
    },
    remoteConfigUrl: () => new URL("remote_config.json", location.href).href,
    liveAfterScript: () => liveSeconds > 0,
    started: (live) => { if (live) { fit(); listenInput(); } },
    scriptDone: (status, error) => finishScript(status, error),
    ended: (status) => {
      quitting = true;
      storage.flush().then(() => {
        say("Propbox has closed. Tap to open it again.");
        notice.addEventListener("click", () => location.reload(), {once: true});
        report("ended", {status, log: logLines});
        if (history.length > 1) history.go(-2);
      });
    }
  };

  // ---- scripts ----
  function base64(bytes) {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  async function finishScript(status, error) {
    const files = {};
    try {
      for (const name of module.FS.readdir("/results")) {
        if (name === "." || name === "..") continue;
        files[name] = base64(module.FS.readFile("/results/" + name));
      }
    } catch (e) { log("collecting results: " + e); }
    await storage.flush();
    const body = {status, error, files, log: logLines, data: storage.listing(), saved: storage.saved,
                  storageError: storage.failed, controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
                  isolated: !!window.crossOriginIsolated};
    if (liveSeconds > 0 && status === 0) {
      // The canvas's figures over the measured seconds only (the first live frames, at a new
      // size, are sent whole).
      const stats = () => [0, 1, 2, 3, 4, 5].map((i) => module._propbox_stat(i));
      const before = stats();
      body.frames = await measureFrames(liveSeconds);
      const d = stats().map((v, i) => v - before[i]);
      body.canvas = {renderer: screen.kind, width: frameW, height: frameH,
                     drawn: d[0], sent: d[1], rowsSent: d[2], rowsDrawn: d[3], idleFrames: d[4],
                     workMs: d[5], worstWorkMs: module._propbox_stat(6)};
    }
    await report("result", body);
  }

  // Animation frames over `seconds` while the app runs in the canvas: the rate and the gaps.
  function measureFrames(seconds) {
    return new Promise((resolve) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (times.length > 1 && t - times[0] >= seconds * 1000) {
          const gaps = times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b);
          resolve({fps: (times.length - 1) * 1000 / (t - times[0]), count: times.length - 1,
                   medianMs: gaps[gaps.length >> 1], p95Ms: gaps[Math.floor(gaps.length * 0.95)],
                   worstMs: gaps[gaps.length - 1]});
          return;
        }
        requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    });
  }

  // ---- start ----
  function commandLine() {
    const args = ["--data-dir", "/data"];
    const seed = params.get("seed");
    if (seed !== null) args.push("--seed", seed);
    if (params.get("offline") === "1") args.push("--offline");
    if (params.get("noads") === "1") args.push("--no-ads");
    if (params.get("verbose") === "1") args.push("--verbose");
    if (params.get("fps") === "1") args.push("--fps");
    if (params.get("stats") === "1") args.push("--stats");
    if (params.get("from") === "notification") args.push("--from-notification");
    if (scriptName) args.push("--headless", "--script", "/scripts/" + scriptName + ".txt");
    return args;
  }

  async function start() {
    if (!/^[A-Za-z0-9_-]{0,64}$/.test(scriptName)) { say("The script name may hold only letters, digits, - and _."); return; }
    const reg = await registerWorker();
    if (!window.crossOriginIsolated) {
      // The service worker serves the page with the isolation headers that shared memory
      // needs; a server that sends them itself never gets here.
      if (reg && !sessionStorage.getItem("propbox-isolating")) {
        sessionStorage.setItem("propbox-isolating", "1");
        location.reload();
        return;
      }
      say("This browser cannot run Propbox here: it needs shared memory (a secure page with cross-origin isolation).");
      report("result", {status: 3, error: "not cross-origin isolated", log: logLines});
      return;
    }
    sessionStorage.removeItem("propbox-isolating");
    if (!(await holdInstance())) {
      say("Propbox is already open in another tab of this browser. Close it there to play here.");
      report("result", {status: 4, error: "another tab holds Propbox", log: logLines});
      return;
    }
    let scriptText = null;
    if (scriptName) {
      const r = await fetch("scripts/" + scriptName + ".txt", {cache: "no-store"}).catch(() => null);
      if (!r || !r.ok) { say("No script named " + scriptName + "."); report("result", {status: 2, error: "no such script", log: logLines}); return; }
      scriptText = await r.text();
    }
    screen.init();
    fit();
    window.Module = {
      arguments: commandLine(),
      print: (t) => { console.log(t); log(t); },
      printErr: (t) => { console.warn(t); log(t); },
      propbox: hooks,
      preRun: [function () {
        const FS = window.Module.FS;
        FS.mkdir("/data");
        FS.mount(FS.filesystems.IDBFS, {}, "/data");
        FS.mkdir("/results");
        FS.mkdir("/scripts");
        if (scriptText !== null) FS.writeFile("/scripts/" + scriptName + ".txt", scriptText);
        FS.chdir("/results");
        window.Module.addRunDependency("propbox-data");
        FS.syncfs(true, (err) => {
          if (err) log("Reading the browser's storage failed: " + err);
          window.Module.removeRunDependency("propbox-data");
        });
      }],
      onRuntimeInitialized() {
        module = window.Module;
        storage.watch(module.FS);
      },
      onAbort: (what) => { say("Propbox stopped: " + what); report("result", {status: 5, error: "aborted: " + what, log: logLines}); }
    };
    const s = document.createElement("script");
    s.src = "propbox.js";
    document.body.appendChild(s);
  }

  start();
})();
