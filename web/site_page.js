// What the site's page has beyond the single file (make_site.py puts it into index.html):
// the installed app keeps its files through a service worker, asked for over HTTP(S) alone,
// so that index.html opened from a file asks for nothing. A new build is fetched whole while
// the old one runs, said on the notice line, and takes over at the next start, so that no
// page mixes the two. TEXTS is the notice's line by language.
(() => {
  const texts = {{texts}}, root = document.documentElement;
  const keepOffline = () => {
    const workers = navigator.serviceWorker, before = workers && workers.controller, said = "razg update said";
    if (!/^https?:$/.test(location.protocol) || !workers) return;
    const ready = () => {
      const notice = document.getElementById("notice");
      notice.textContent = (notice.hidden ? "" : notice.textContent + "\n") + (texts[root.lang] ?? Object.values(texts)[0]);
      notice.hidden = false;
      try { localStorage.setItem(said, "1"); } catch {}
    };
    workers.register("sw.js").then((registration) => {
      let earlier = null;
      try { earlier = localStorage.getItem(said); localStorage.removeItem(said); } catch {}
      // The browser's own look for a new build may end before this: one found at this start
      // is said, one said at an earlier start takes over now.
      // A browser may keep the waiting build waiting while the old page stays: then the notice
      // says again that it is ready.
      if (registration.waiting && before) {
        if (!earlier) return ready();
        const still = setTimeout(ready, 1000);
        workers.addEventListener("controllerchange", () => {
          clearTimeout(still);
          location.reload();
        });
        return registration.waiting.postMessage("take over");
      }
      const watch = (coming) => coming && before && coming.addEventListener("statechange", () => {
        if (coming.state === "installed") ready();
      });
      watch(registration.installing);
      registration.addEventListener("updatefound", () => watch(registration.installing));
      registration.update().catch(() => {});
    }).catch(() => {});
  };
  // After the page's first results (its data-ready), whose notice this line follows.
  if (root.dataset.ready) return keepOffline();
  new MutationObserver((_, watching) => {
    if (!root.dataset.ready) return;
    watching.disconnect();
    keepOffline();
  }).observe(root, {attributes: true, attributeFilter: ["data-ready"]});
})();
