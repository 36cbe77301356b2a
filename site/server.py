#!/usr/bin/env python3
"""The stand-in for both editions of the game's web site, served over HTTPS.

Every request is logged as one line: monotonic time in nanoseconds (the clock that C++'s
steady_clock reads on Linux), host, method, path with query, status. Pages report their load
event with a request to /beacon, so the log also tells when a page finished loading. The report
is a keep-alive request, which a page that moves on at once does not cut off.

Beside it, other.example's pages are served over plain HTTP on --plain-port, for tests of what
happens when a tab leaves the site.

Usage: server.py --korean-host H --english-host H --cert F --key F --log F [--port 443] [--plain-port 8080]
"""
import argparse
import html
import os
import http.server
import socket
import ssl
import sys
import threading
import time
import urllib.parse

# For scripts/bench --network: with ORVANTE_BENCH_TIMING=1 every page also reports, once loaded,
# its own Navigation Timing (wall-clock milliseconds from the browser's side: navigation start,
# first byte of the answer, end of the load event), so that the delayed link's one-way time does
# not count in what a tab saw. Doubled braces: PAGE is a format string.
BENCH_TIMING = "" if not os.environ.get("ORVANTE_BENCH_TIMING") else """
addEventListener('load', () => setTimeout(() => {{ const t = performance.timing;
  fetch('/beacon?timing=' + encodeURIComponent(location.pathname + location.search) + '&start=' + t.navigationStart +
        '&first=' + t.responseStart + '&load=' + t.loadEventEnd, {{keepalive: true}}); }}, 0));"""

# For scripts/bench, which shows every tab once before it counts memory: with
# ORVANTE_BENCH_DRAWN=1 every page reports /beacon?drawn=<path> each time it is drawn while in
# view, at its load and whenever it comes into view again. Animation frames run only for a page
# in view, and the second one only once the first frame has been drawn. Doubled braces, as above.
BENCH_DRAWN = "" if not os.environ.get("ORVANTE_BENCH_DRAWN") else """
{{ const drawn = () => requestAnimationFrame(() => requestAnimationFrame(() =>
    fetch('/beacon?drawn=' + encodeURIComponent(location.pathname + location.search), {{keepalive: true}})));
  if (document.visibilityState === 'visible') drawn();
  addEventListener('visibilitychange', () => {{ if (document.visibilityState === 'visible') drawn(); }}); }}"""

PAGE = """<!DOCTYPE html>
<html lang="{lang}"><head><meta charset="utf-8"><title>{title}</title>
<style>body{{font-family:sans-serif;margin:24px}} a{{display:inline-block;margin:4px 8px 4px 0}}</style>
</head><body><h1 id="heading">{title}</h1>{body}
<script>addEventListener('load', () => fetch('/beacon?loaded=' + encodeURIComponent(location.pathname + location.search),
                                            {{keepalive: true}}));
addEventListener('mousedown', () => fetch('/beacon?pressed=' + encodeURIComponent(location.pathname + location.search),
                                          {{keepalive: true}}));""" + BENCH_TIMING + BENCH_DRAWN + """</script>
</body></html>"""


# For scripts/bench, and for tests that need a mirrored navigation without any input: with
# ORVANTE_BENCH_CHAIN=N in the environment, the Korean game page starts a Korean-led chain of N
# steps four seconds (ORVANTE_BENCH_CHAIN_START ms if set) after its load, then the English-led
# one, then the English push chain of N steps.
BENCH_START = "" if not os.environ.get("ORVANTE_BENCH_CHAIN") else (
    "<script>addEventListener('load', () => setTimeout(() => location.href = "
    f"'/ko/chain/?i=0&end={int(os.environ['ORVANTE_BENCH_CHAIN'])}&lead=ko&then=en&push=1', "
    f"{int(os.environ.get('ORVANTE_BENCH_CHAIN_START') or 4000)}))</script>")


# For scripts/bench --render, which compares WebKit's renderers: with ORVANTE_BENCH_RENDER=KIND
# (scroll, animation or video) the Korean game page goes to /ko/render/KIND/ four seconds after
# its load, which the other tab mirrors. A render page, once in view for a second and a half,
# counts its animation frames over five seconds, between /beacon?measuring=<path> and
# /beacon?fps=<path>&frames=<n>&ms=<ms>&shown=<n>&dropped=<n>&played=<s>&video=<state>: with a
# video, the frames the engine says it showed and dropped meanwhile, and how far it played.
# The scroll page moves itself by 8 px a frame, the animation page runs CSS animations of the
# compositor's (transform) and of layout (left), the video page plays $ORVANTE_BENCH_VIDEO
# (/media/bench.webm, which scripts/bench makes), muted, in a loop.
BENCH_RENDER = os.environ.get("ORVANTE_BENCH_RENDER", "")
BENCH_RENDER_START = "" if not BENCH_RENDER else (
    "<script>addEventListener('load', () => setTimeout(() => location.href = "
    f"'/ko/render/{BENCH_RENDER}/', 4000))</script>")
RENDER_MEASURE = """<script>
const video = document.querySelector('video');
const quality = () => video ? video.getVideoPlaybackQuality() : {totalVideoFrames: 0, droppedVideoFrames: 0};
const report = what => fetch('/beacon?' + what + '=' + encodeURIComponent(location.pathname), {keepalive: true});
function measure() {
  let frames = -1, start = 0, before = null, played = 0;
  const tick = now => {
    if (frames < 0) {
      start = now, before = quality(), played = video ? video.currentTime : 0;
      report('measuring');
    }
    ++frames;
    if (document.getElementById('render').dataset.kind === 'scroll')
      scrollTo(0, (scrollY + 8) % Math.max(1, document.scrollingElement.scrollHeight - innerHeight));
    if (now - start < 5000)
      return requestAnimationFrame(tick);
    const after = quality();
    fetch('/beacon?fps=' + encodeURIComponent(location.pathname) + '&frames=' + frames + '&ms=' + Math.round(now - start) +
          '&shown=' + (after.totalVideoFrames - before.totalVideoFrames - after.droppedVideoFrames + before.droppedVideoFrames) +
          '&dropped=' + (after.droppedVideoFrames - before.droppedVideoFrames) +
          '&played=' + (video ? (video.currentTime - played + (video.currentTime < played ? video.duration : 0)).toFixed(2) : 0) +
          '&video=' + (video ? (video.error ? 'error' + video.error.code : 'ready' + video.readyState) : '-'), {keepalive: true});
  };
  requestAnimationFrame(tick);
}
addEventListener('load', () => setTimeout(measure, 1500));
</script>"""
RENDER_BODIES = {
    "scroll": "<p>이번 업데이트에서 달라진 점을 한 부분씩 자세히 알려 드립니다. Each part in turn.</p>" * 400,
    "animation": """<style>
.spin{display:inline-block;width:60px;height:60px;margin:8px;background:#3a7;animation:spin 2s linear infinite}
.slide{position:relative;width:40px;height:20px;margin:4px;background:#a37;animation:slide 3s ease-in-out infinite alternate}
@keyframes spin{to{transform:rotate(360deg)}} @keyframes slide{to{left:600px}}
</style>""" + '<div class="spin"></div>' * 24 + '<div class="slide"></div>' * 16,
    "video": '<video src="/media/bench.webm" width="640" height="360" muted autoplay loop></video>',
}


def render_page(path):
    """The render page at /ko/render/KIND/ or /en/render/KIND/, or None."""
    lang, _, kind = path[1:-1].partition("/render/")
    if lang not in ("ko", "en") or kind not in RENDER_BODIES:
        return None
    body = f'<div id="render" data-kind="{kind}"></div>' + RENDER_BODIES[kind] + RENDER_MEASURE
    return PAGE.format(lang=lang, title=kind, body=body).encode()


# Takes 320 MB a second for as long as it runs.
HUNGRY = """<p>먹보</p><script>
const kept = [];
setInterval(() => { const block = new Uint8Array(32 << 20); block.fill(7); kept.push(block); }, 100);
</script>"""

# Reports the languages its script sees, and whether a date can be formatted in the first.
LANGUAGE_REPORT = """<p id="seen"></p><script>
let intl;
try { intl = new Intl.DateTimeFormat(navigator.language).resolvedOptions().locale; } catch (e) { intl = e.name; }
const seen = 'language=' + encodeURIComponent(navigator.language) +
             '&languages=' + encodeURIComponent(navigator.languages.join(',')) + '&intl=' + encodeURIComponent(intl);
document.getElementById('seen').textContent = seen;
fetch('/beacon?' + seen, {keepalive: true});
</script>"""


def pages(ko, en):
    """Path -> (language, title, body) for every page of the stand-in site."""
    k, e = f"https://{ko}/ko/", f"https://{en}/en/"
    common_links = lambda root, lang: (
        f'<a id="news" href="{root}news/">{"소식" if lang == "ko" else "News"}</a>'
        f'<a id="frames" href="{root}frames/">frames</a>'
        f'<a id="delay" href="{root}delay/">delay</a>'
        f'<a id="popups" href="{root}popups/">popups</a>')
    return {
        "/ko/game/": ("ko", "오르반테 게임", common_links(k, "ko") + BENCH_START + BENCH_RENDER_START +
                      f'<a id="only" href="{k}only-kr/">한국 전용</a>'
                      f'<a id="search" href="{k}search/?back={k}game/">검색</a>'
                      f'<a id="download" href="/download/orvante-sample.bin">내려받기</a>'
                      f'<a id="us-only" href="{e}us-only/">US only (English edition)</a>'
                      f'<a id="chain" href="{k}chain/?i=0&amp;end=60">연쇄</a>'
                      f'<a id="chain-long" href="{k}chain/?i=0&amp;end=1000">긴 연쇄</a>'
                      f'<a id="storm" href="{k}storm/?n=0&amp;for=10000">폭풍</a>'
                      f'<a id="storm-long" href="{k}storm/?n=0&amp;for=60000">긴 폭풍</a>'
                      + offsite_links(k) +
                      f'<a id="hash-loop" href="{k}hash-loop/">조각 반복</a>'
                      f'<a id="push-loop" href="{k}push-loop/">푸시 반복</a>'
                      f'<a id="language" href="{k}language/">언어</a>'
                      f'<a id="login" href="{k}login/">로그인</a>'
                      f'<a id="whoami" href="{k}whoami/">내 정보</a>'
                      f'<a id="hungry" href="{k}hungry/">먹보</a>'
                      f'<a id="article" href="{k}article/">업데이트 안내</a>'
                      '<p id="text">오르반테에 오신 것을 환영합니다.</p>'),
        "/en/game/": ("en", "Orvante Game", common_links(e, "en") +
                      f'<a id="only" href="{e}us-only/">US only</a>'
                      f'<a id="search" href="{e}search/?back={e}game/">Search</a>'
                      f'<a id="unsaved" href="{e}unsaved/">Write</a>'
                      f'<a id="language" href="{e}language/">Language</a>'
                      f'<a id="gone" href="{e}gone/">Gone</a>'
                      f'<a id="article" href="{e}article/">Update notes</a>'
                      '<p id="text">Welcome to Orvante.</p>'),
        "/ko/article/": ("ko", "업데이트 안내", article("ko")),
        "/en/article/": ("en", "Update notes", article("en")),
        "/ko/news/": ("ko", "오르반테 소식", f'<a id="back" href="{k}game/">게임</a><p>새 소식</p>'),
        "/en/news/": ("en", "Orvante News", f'<a id="back" href="{e}game/">Game</a><p>Latest news</p>'),
        "/ko/only-kr/": ("ko", "한국 전용", "<p>한국어판에만 있는 쪽입니다.</p>"),
        "/ko/language/": ("ko", "언어", LANGUAGE_REPORT),
        "/en/hungry/": ("en", "Hungry", f'<a id="news" href="{e}news/">News</a><p>This page takes nothing.</p>'),
        "/ko/whoami/": ("ko", "내 정보", "<script>fetch('/beacon?cookie=' + encodeURIComponent(document.cookie), "
                                        "{keepalive: true})</script><p>내 정보</p>"),
        "/en/language/": ("en", "Language", LANGUAGE_REPORT),
        "/ko/form/": ("ko", "입력", '<p><textarea id="field" rows="3" cols="30">입력한 글자</textarea></p>'),
        "/en/us-only/": ("en", "US only", "<p>This page exists in the US edition only.</p>"),
        "/ko/search/": ("ko", "검색", "<p>검색 결과</p>"),
        "/en/search/": ("en", "Search", "<p>Search results</p>"),
        "/ko/frames/": ("ko", "프레임", f'<iframe id="inner" src="{k}frame-inner/" width="400" height="120"></iframe>'),
        "/en/frames/": ("en", "Frames", f'<iframe id="inner" src="{e}frame-inner/" width="400" height="120"></iframe>'),
        "/ko/frame-inner/": ("ko", "안쪽 프레임", "<p>안쪽</p>"),
        "/en/frame-inner/": ("en", "Inner frame", "<p>inner</p>"),
        "/ko/delay/": ("ko", "잠시 후 이동", f"<script>setTimeout(() => location.href = '{k}news/', 1000)</script>"),
        "/en/delay/": ("en", "Moving soon", f"<script>setTimeout(() => location.href = '{e}news/', 1000)</script>"),
        "/ko/permissions/": ("ko", "권한 요청", PERMISSIONS),
        "/ko/popups/": ("ko", "새 창", popups()),
        "/ko/schemes/": ("ko", "다른 프로그램", SCHEMES),
        "/ko/chain/": ("ko", "연쇄", CHAIN),
        "/en/chain/": ("en", "Chain", CHAIN),
        "/ko/fill/": ("ko", "채우기", FILL),
        "/ko/pushchain/": ("ko", "푸시 연쇄", PUSH_CHAIN),
        "/en/pushchain/": ("en", "Push chain", PUSH_CHAIN),
        "/ko/storm/": ("ko", "폭풍", STORM),
        "/en/storm/": ("en", "Storm", STORM),
        "/en/unsaved/": ("en", "Write", UNSAVED_WRITE),
        "/ko/unsaved/": ("ko", "글쓰기", UNSAVED_MOVE_ON),
        "/ko/hash-loop/": ("ko", "조각 반복", HASH_LOOP),
        "/en/hash-loop/": ("en", "Fragment loop", HASH_LOOP),
        "/ko/push-loop/": ("ko", "푸시 반복", PUSH_LOOP),
        "/en/push-loop/": ("en", "Push loop", PUSH_LOOP),
        "/ko/schemes-unasked/": ("ko", "저절로 여는 주소",
                                 "<script>addEventListener('load', () => setTimeout(() => "
                                 "{ location.href = 'mailto:spam@example.org'; "
                                 "setTimeout(() => fetch('/beacon?unasked=tried', {keepalive: true}), 0); }, 200))</script><p>저절로</p>"),
        "/en/popups/": ("en", "New windows", popups()),
        **{f"/ko/hostile/{name}/": ("ko", title, body) for name, (title, body) in HOSTILE.items()},
        **{f"/{lang}/scroll/{name}/": (lang, name, body(lang)) for name, body in SCROLL_HOSTILE.items()
           for lang in ("ko", "en")},
    }


# A long article from one template in both editions, whose parts run longer or shorter in each:
# the same fraction of the page lies in another part in the other edition. Once its scrolling
# has rested for a quarter second, the page reports to the request log which part stands at the
# top of its view, the view's top, and the wall-clock times of its first and last scroll since
# the last report: /beacon?part=<path>&at=<part>&top=<px>&first=<ms>&last=<ms>&scrolls=<n>.
# With ?self=ko (or en) the page of that edition scrolls itself to the fourth part, by a script, a
# second after it has loaded; its first link leads there.
ARTICLE_PARTS = {"ko": [3, 7, 2, 5, 4], "en": [6, 2, 5, 2, 6]}
ARTICLE_SENTENCE = {"ko": "이번 업데이트에서 달라진 점을 한 부분씩 자세히 알려 드립니다. ",
                    "en": "This part of the notes tells, in some detail, what the update changes. "}
ARTICLE_REPORT = """<script>
let first = 0, last = 0, scrolls = 0, rest = 0;
function partAtTop() {
  const parts = [...document.querySelectorAll('section')];
  const at = parts.findIndex(p => p.getBoundingClientRect().bottom > 1);
  return at < 0 ? parts.length : at + 1;
}
addEventListener('scroll', () => {
  const now = performance.timeOrigin + performance.now();
  if (!scrolls++) first = now;
  last = now;
  clearTimeout(rest);
  rest = setTimeout(() => {
    fetch('/beacon?part=' + encodeURIComponent(location.pathname) + '&at=' + partAtTop() + '&top=' + Math.round(scrollY) +
          '&first=' + first.toFixed(2) + '&last=' + last.toFixed(2) + '&scrolls=' + scrolls, {keepalive: true});
    scrolls = 0;
  }, 250);
}, {passive: true});
if (new URLSearchParams(location.search).get('self') === document.documentElement.lang)
  addEventListener('load', () => setTimeout(() => scrollTo(0, document.querySelectorAll('section')[3].offsetTop), 1000));
</script>"""


# For scripts/bench: with ORVANTE_BENCH_SCROLL=1 the article also reports every scroll event, its
# wall-clock time and top, in batches once scrolling has rested for 100 ms or every 50 events:
# /beacon?scrolled=<path>&events=<ms>:<px>,<ms>:<px>,... In a block of its own, so that its names
# are not the report's above.
BENCH_SCROLL = "" if not os.environ.get("ORVANTE_BENCH_SCROLL") else """<script>{
let events = [], quiet = 0;
const send = () => {
  clearTimeout(quiet);
  fetch('/beacon?scrolled=' + encodeURIComponent(location.pathname) + '&events=' + events.join(','), {keepalive: true});
  events = [];
};
addEventListener('scroll', () => {
  events.push((performance.timeOrigin + performance.now()).toFixed(2) + ':' + Math.round(scrollY));
  clearTimeout(quiet);
  if (events.length >= 50) send(); else quiet = setTimeout(send, 100);
}, {passive: true});
}</script>"""


def article(lang):
    parts = ""
    for number, paragraphs in enumerate(ARTICLE_PARTS[lang], 1):
        title = f"{number}부" if lang == "ko" else f"Part {number}"
        text = "".join(f"<p>{ARTICLE_SENTENCE[lang] * 8}</p>" for _ in range(paragraphs))
        parts += f"<section><h2>{title}</h2>{text}</section>"
    return f'<a id="self" href="?self=ko">self</a><article>{parts}</article>' + ARTICLE_REPORT + BENCH_SCROLL


# Pages that scroll against the program, in both editions at /ko/scroll/<name>/ and
# /en/scroll/<name>/; each sets its title once it has done what it does.
def scroll_parts(lang, count=6):
    return "".join(f"<section><h2>{n}</h2>{('<p>' + ARTICLE_SENTENCE[lang] * 8 + '</p>') * 3}</section>"
                   for n in range(1, count + 1))


SCROLL_HOSTILE = {
    # Scrolls itself, a few pixels every frame, for ever; its title counts the first 120 frames.
    "loop": lambda lang: scroll_parts(lang) + """<script>let frames = 0;
(function step() { scrollTo(0, (scrollY + 7) % 1500); if (++frames == 120) document.title = 'looped';
  requestAnimationFrame(step); })();</script>""",
    # A million pixels, in ten parts of a hundred thousand.
    "tall": lambda lang: "".join(f'<section style="height:100000px"><h2>{n}</h2></section>' for n in range(1, 11)),
    # Nothing to scroll.
    "flat": lambda lang: "<p>-</p>",
    # Once its scrolling has rested for 400 ms, the Korean page's picture at its top grows for half
    # a second, as one arriving would, and the engine keeps no text in place as it does.
    "growing": lambda lang: '<style>html{overflow-anchor:none}</style><div id="picture" style="height:10px"></div>' +
    scroll_parts(lang) + """<script>let rest = 0;
addEventListener('scroll', () => {
  if (window.growing || document.documentElement.lang != 'ko') return;
  clearTimeout(rest);
  rest = setTimeout(() => window.growing = setInterval(() => { const p = document.getElementById('picture');
    p.style.height = (p.offsetHeight + 60) + 'px';
    if (p.offsetHeight > 600) { clearInterval(window.growing); document.title = 'grown'; } }, 50), 400);
});</script>""",
    # Answers every scroll it did not make with one of its own, 40 pixels on, once the scroll has
    # rested for 150 ms; its title counts its answers.
    "answer": lambda lang: scroll_parts(lang) + """<script>let own = false, rest = 0, answers = 0;
addEventListener('scroll', () => {
  if (own) { own = false; return; }
  clearTimeout(rest);
  rest = setTimeout(() => { own = true; scrollBy(0, 40); document.title = 'answered ' + ++answers; }, 150);
});</script>""",
}


# A single-page section, served at every address under /ko/spa/ and /en/spa/: its menu changes
# the address with history.pushState and draws the view without a load, a link goes to a
# fragment, and an address with ?from= is tidied with history.replaceState once loaded. Each
# view it draws is reported to the request log as /beacon?spa=<path and fragment>.
def spa(lang):
    root = f"/{lang}/spa/"
    news, about, top = ("소식", "소개", "주요 소식") if lang == "ko" else ("News", "About", "Top story")
    return (f'<nav><a id="spa-news" data-push href="{root}news/">{news}</a> '
            f'<a id="spa-about" data-push href="{root}about/">{about}</a> '
            f'<a id="spa-top" href="#top">{top}</a></nav><p id="view"></p>'
            '<p style="margin-top:1200px" id="top">' + top + '</p>'
            """<script>
const show = () => {
  const where = location.pathname + location.hash;
  document.getElementById('view').textContent = where;
  fetch('/beacon?spa=' + encodeURIComponent(where));
};
for (const link of document.querySelectorAll('a[data-push]'))
  link.addEventListener('click', event => { event.preventDefault(); history.pushState({}, '', link.href); show(); });
addEventListener('popstate', show);
addEventListener('hashchange', show);
addEventListener('load', () => {
  if (location.search.includes('from='))
    history.replaceState({}, '', location.pathname + location.hash);
  show();
});
</script>""")


# Asks for location, notifications, camera and microphone, and reports each answer.
PERMISSIONS = """<script>
const report = (what, answer) => fetch('/beacon?' + what + '=' + answer);
navigator.geolocation.getCurrentPosition(() => report('location', 'granted'), () => report('location', 'denied'));
Notification.requestPermission().then(answer => report('notifications', answer));
if (!navigator.mediaDevices)
  report('media', 'unavailable');
else
  navigator.mediaDevices.getUserMedia({video: true, audio: true})
    .then(() => report('media', 'granted'), error => report('media', error.name));
</script><p>권한을 요청합니다.</p>"""


# Addresses a browser does not show itself, asked for by a click, and by a script on its own.
SCHEMES = """<a id="mailto" href="mailto:help@example.org?subject=orvante">메일</a>
<a id="custom" href="orvante-test:open?x=1">프로그램</a>
<p id="text">다른 프로그램으로 여는 주소</p>"""


# In the edition named by &lead= (Korean when absent), goes on to the next page 150 ms after
# each load (ORVANTE_BENCH_CHAIN_PAUSE ms if set, which scripts/bench --network sets so that the
# mirrored load of each step has the time to end over a slow link) until ?i= reaches &end=; the other edition only shows where it is, so each step is
# one mirrored navigation. With &then=, the other edition's last page starts the same chain led
# from its side a second later.
CHAIN = """<p id="step"></p><script>
const q = new URLSearchParams(location.search), i = +q.get('i'), end = +q.get('end');
const lead = q.get('lead') || 'ko', then = q.get('then'), here = location.pathname.slice(1, 3);
document.getElementById('step').textContent = i;
if (here === lead && i < end) {
  q.set('i', i + 1);
  addEventListener('load', () => setTimeout(() => location.href = location.pathname + '?' + q, PAUSE));
} else if (here === then && then !== lead && i === end) {
  addEventListener('load', () => setTimeout(() =>
    location.href = '/' + then + '/chain/?i=0&end=' + end + '&lead=' + then + (q.has('push') ? '&push=1' : ''), 1000));
} else if (here === lead && !then && i === end && q.has('push')) {
  addEventListener('load', () => setTimeout(() => location.href = '/' + here + '/pushchain/?end=' + end, 1000));
}
</script>""".replace("PAUSE", str(int(os.environ.get("ORVANTE_BENCH_CHAIN_PAUSE") or 150)))

# Fills the tab's history: goes on to ?n=<n - 1> right after each load, a history entry each,
# and to the single-page section at the end.
FILL = """<script>
const n = +new URLSearchParams(location.search).get('n');
addEventListener('load', () => setTimeout(() => location.href = n > 0 ? '?n=' + (n - 1) : '/ko/spa/', 0));
</script>"""

# In the English edition, loaded at ?end= alone, moves on with history.pushState to ?i=1 up to ?i=<end>, one step every
# 150 ms, reporting each step as /beacon?pushed=<i>; at any other address it only shows itself.
PUSH_CHAIN = """<p id="step"></p><script>
const q = new URLSearchParams(location.search), end = +q.get('end');
document.getElementById('step').textContent = q.get('i') || 0;
if (!q.has('i') && location.pathname.startsWith('/en/')) {
  let i = 0;
  const step = () => {
    i += 1;
    history.pushState({}, '', location.pathname + '?i=' + i + '&end=' + end);
    fetch('/beacon?pushed=' + i);
    if (i < end)
      setTimeout(step, 150);
  };
  addEventListener('load', () => setTimeout(step, 150));
}
</script>"""

# In either edition, goes on to the next page 50 ms after each load until the time in &until=,
# which the first page sets &for= milliseconds ahead.
STORM = """<p id="step"></p><script>
const q = new URLSearchParams(location.search), n = +q.get('n');
const until = q.has('until') ? +q.get('until') : Date.now() + +q.get('for');
document.getElementById('step').textContent = n;
if (Date.now() < until)
  addEventListener('load', () => setTimeout(() => location.href = location.pathname + '?n=' + (n + 1) + '&until=' + until, 50));
else
  addEventListener('load', () => fetch('/beacon?storm=done&lang=' + location.pathname.slice(1, 3)));
</script>"""


# Another site, served over plain HTTP, whose addresses carry the Korean start page after '?' or
# '#': a link straight there, one through the site's own redirect, one after '#', and one whose
# load fails (the connection is dropped). Each page of that site goes back to the Korean news
# page once loaded, a move of the Korean tab's own.
OTHER_SITE = "http://other.example:8080"


def offsite_links(k):
    start = f"{k}game/"
    to = urllib.parse.quote(f"{OTHER_SITE}/q?{start}", safe="")
    return (f'<a id="offsite-link" href="{OTHER_SITE}/q?{start}">다른 사이트</a>'
            f'<a id="offsite-redirect" href="/redirect?to={to}">다른 사이트로 넘김</a>'
            f'<a id="offsite-fragment" href="{OTHER_SITE}/q#{start}">다른 사이트 조각</a>'
            f'<a id="offsite-broken" href="{OTHER_SITE}/broken?{start}">다른 사이트 실패</a>')


OTHER_PAGE = """<p>다른 사이트</p><script>
const carried = location.search.slice(1) || location.hash.slice(1);
addEventListener('load', () => setTimeout(() => location.href = new URL(carried).origin + '/ko/news/', 100));
</script>"""


# A post being written: once something is typed the page asks before it is left, tells the
# server so (/flag?set=typed), and reports what it holds every 300 ms. Its Korean counterpart
# moves on by itself to the news page once the server has been told, a second after its load at
# the earliest, so that the move is no answer to its arriving.
UNSAVED_WRITE = """<textarea id="post" style="width:95%;height:70vh"></textarea><script>
const post = document.getElementById('post');
post.addEventListener('input', () => fetch('/flag?set=typed'), {once: true});
addEventListener('beforeunload', event => { if (post.value) { event.preventDefault(); event.returnValue = ''; } });
setInterval(() => { if (post.value) fetch('/beacon?holds=' + encodeURIComponent(post.value)); }, 300);
</script>"""

UNSAVED_MOVE_ON = """<p>글쓰기</p><script>
addEventListener('load', () => setTimeout(() => {
  const poll = setInterval(() => fetch('/flag?get=typed').then(r => r.text()).then(answer => {
    if (answer === 'set') { clearInterval(poll); location.href = '/ko/news/'; }
  }), 200);
}, 1000));
</script>"""


# Both pages move to a new fragment on every hashchange, for ever, and report every 200 ms that
# they still run.
HASH_LOOP = """<script>
let n = 0;
addEventListener('hashchange', () => { location.hash = 'h' + ++n; });
addEventListener('load', () => { location.hash = 'start'; });
let beat = 0;
setInterval(() => fetch('/beacon?alive=' + ++beat + '&lang=' + location.pathname.slice(1, 3)), 200);
</script>"""

# Pushes a new address of its own as soon as it has loaded, and reports every 200 ms that it still
# runs.
PUSH_LOOP = """<script>
addEventListener('load', () => history.pushState({}, '', location.pathname + '?p=' + Date.now()));
let beat = 0;
setInterval(() => fetch('/beacon?alive=' + ++beat + '&lang=' + location.pathname.slice(1, 3)), 200);
</script>"""


def popups():
    """Links and a script that ask for new windows, with every kind of address."""
    targets = {"http": "http://example.org/from-http", "https": "https://example.org/from-https",
               "javascript": "javascript:alert(1)", "data": "data:text/html,<p>x</p>",
               "file": "file:///etc/passwd", "about": "about:blank", "custom": "orvante-test:open"}
    links = "".join(f'<a id="blank-{n}" target="_blank" href="{html.escape(u)}">{n}</a>' for n, u in targets.items())
    buttons = "".join(
        f'<button id="open-{n}" onclick="window.open({html.escape(repr(u))})">{n}</button>' for n, u in targets.items())
    return f"<div>{links}</div><div>{buttons}</div>"


HOSTILE_START = """<script>
function started() { const x = new XMLHttpRequest(); x.open('GET', '/beacon?hostile=start', false); x.send(); }
"""

# Pages that try to take the program over; each reports what it tried through /beacon.
HOSTILE = {
    # Asks to print every half second, and once more on a click of the button; reports each time
    # by number, before it asks.
    "print-loop": ("인쇄 반복", """<button id="print" onclick="window.print()">인쇄</button><script>
let prints = 0;
setInterval(() => { fetch('/beacon?print=' + ++prints); window.print(); }, 500);
</script>"""),
    # One click asks for five hundred new windows.
    "window-flood": ("창 폭주", """<button id="flood" onclick="
for (let i = 0; i < 500; ++i) window.open('https://example.org/window-' + i);
fetch('/beacon?windows=asked')">창</button>"""),
    # One click makes fifty frames with a program's own scheme, then asks for it in the page, and
    # reports once all have been asked for.
    "scheme-flood": ("주소 폭주", """<button id="flood" onclick="
for (let i = 0; i < 50; ++i) { const f = document.createElement('iframe'); f.src = 'orvante-test:frame-' + i;
  document.body.appendChild(f); }
location.href = 'orvante-test:main'; setTimeout(() => fetch('/beacon?flood=asked', {keepalive: true}), 0)">주소</button>"""),
    # Thirty frames that are downloads, without a click; the button starts thirty more.
    "download-flood": ("내려받기 폭주", """<button id="flood" onclick="addFrames('click')">내려받기</button><script>
function addFrames(tag) {
  for (let i = 0; i < 30; ++i) { const f = document.createElement('iframe');
    f.src = '/download/named?name=' + tag + '-' + i + '.bin'; document.body.appendChild(f); }
}
addFrames('auto');
</script>"""),
    # Opened by a click, spends what the click allowed on printing and a window of its own.
    "arrive": ("도착", """<script>addEventListener('load', () => setTimeout(() => {
window.open('https://example.org/arrive'); window.print(); fetch('/beacon?arrive=asked'); }, 300));</script>"""),
    # Asks for the address it was opened at again, in a frame, long after the click that opened
    # it; the server answers that second request with a download.
    "sticky": ("끈끈이", """<script>addEventListener('load', () => setTimeout(() => {
const f = document.createElement('iframe'); f.src = location.href; document.body.appendChild(f);
fetch('/beacon?sticky=asked'); }, 6000));</script>"""),
    # Every press of a button, and every key pressed or released, modifiers included, asks for a
    # window, and reports what it heard.
    "shortcuts": ("단축키", """<p id="text">단축키</p><script>
const heard = e => { window.open('https://example.org/' + e.type + '-' + e.key);
  fetch('/beacon?heard=' + e.type + '-' + encodeURIComponent(e.key)); };
for (const type of ['mousedown', 'keydown', 'keyup']) addEventListener(type, heard);
</script>"""),
    # Every key press asks for a window, a held key included.
    "keys": ("키", """<p id="text">키</p><script>let n = 0;
addEventListener('keydown', () => { window.open('https://example.org/key-' + ++n); fetch('/beacon?key=' + n); });
</script>"""),
    # Alerts for ever, reporting every tenth, and a script that never ends. Each reports right
    # before its loop, by a request that holds the page until it is answered.
    "alert-flood": ("알림 폭주", HOSTILE_START + """addEventListener('load', () => setTimeout(() => { started();
for (let n = 1; ; ++n) { alert(n); if (n % 10 === 0) fetch('/beacon?alerts=' + n); } }, 300));</script>"""),
    "spin": ("멈춤", HOSTILE_START + """addEventListener('load', () => setTimeout(() => { started(); for (;;) {} }, 300));
</script>"""),
    # A link to one download, for a click.
    "download-link": ("내려받기", """<a id="file" href="/download/named?name=linked.bin">파일</a>
<a id="slow" href="/download/slow.bin">느린 파일</a>
<a id="late" href="/download/named?name=late.bin&amp;delay=3">늦은 파일</a>"""),
    # One click asks for two dialogs, in the order ?ask= names them: a download's, another
    # program's address's, printing's ("wait" waits 1.5 s, which the program's record of the
    # click outlasts); then reports that all were asked for.
    "dialog-pair": ("대화 상자 둘", """<button id="ask" onclick="ask()">둘</button><script>
const requests = {
  download() { const f = document.createElement('iframe'); f.src = '/download/named?name=pair.bin';
               document.body.appendChild(f); },
  scheme() { location.href = 'orvante-test:pair'; },
  print() { window.print(); },
};
async function ask() {
  for (const step of new URLSearchParams(location.search).get('ask').split(','))
    if (step === 'wait') await new Promise(done => setTimeout(done, 1500)); else requests[step]();
  fetch('/beacon?pair=done');
}
</script>"""),
    # A page's own dialogs, a button each; each reports its answer.
    "script-dialogs": ("대화 상자", """<button id="alert" onclick="alert('알림입니다'); fetch('/beacon?alert=closed')">알림</button>
<button id="confirm" onclick="fetch('/beacon?confirm=' + confirm('계속할까요?'))">확인</button>
<button id="prompt" onclick="fetch('/beacon?prompt=' + encodeURIComponent(prompt('이름은?', '오르반테')))">입력</button>"""),
    # Asks before it is left; browsers ask only once the user has touched the page.
    "leave": ("떠나기", """<input id="text"><script>
addEventListener('beforeunload', event => { event.preventDefault(); event.returnValue = ''; });</script>"""),
    # Links to downloads whose names have a stem of 300 bytes, longer than file systems allow.
    "long-name": ("긴 이름", f"""<a id="ascii" href="/download/named?name={'x' * 300}.bin">영문</a>
<a id="korean" href="/download/named?star=1&amp;name={'한' * 100}.bin">한글</a>"""),
    # Asks for the whole screen on a click, and reports whether it got it.
    "fullscreen": ("전체 화면", """<button id="full" onclick="
const page = document.documentElement;
(page.requestFullscreen ? page.requestFullscreen() : Promise.reject())
  .then(() => fetch('/beacon?fullscreen=granted'), () => fetch('/beacon?fullscreen=denied'))">전체 화면</button>"""),
}


# ---- Workers ----
# A page in each edition, /ko/worker/ and /en/worker/, starts a shared worker, which makes a
# request of its own (own/?from=shared), and registers a service worker for its folder, which
# fetches answered/ into its cache as it installs; then the page goes on to answered/, a
# navigation the service worker answers from that cache. The answered page asks for an update
# of the service worker's script and then reports /beacon?worker=done (/beacon?worker=<error>
# when a step fails). Where the browser runs no workers the page goes on without them, and the
# tab loads answered/ itself. The answered page says which language the server chose for it
# from the request's Accept-Language, as a site that negotiates its content would: the tab
# shows what the worker was given.
WORKER_SCRIPT = b"""self.addEventListener('install', event => {
  self.skipWaiting();
  event.waitUntil(caches.open('pages').then(cache => cache.addAll(['answered/'])));
});
self.addEventListener('fetch', event => {
  if (event.request.mode !== 'navigate')
    return;
  event.respondWith(caches.open('pages').then(cache => cache.match(event.request).then(kept => kept ||
    fetch(event.request).then(answer => {
      cache.put(event.request, answer.clone());
      return answer;
    }))));
});
"""

SHARED_WORKER_SCRIPT = b"""onconnect = event => fetch('own/?from=shared').then(() => event.ports[0].postMessage('fetched'));
"""

WORKER_START = """<p>worker</p><script>
const shared = window.SharedWorker ? new Promise(fetched => new SharedWorker('shared.js').port.onmessage = fetched)
                                   : Promise.resolve();
shared.then(() => navigator.serviceWorker && navigator.serviceWorker.register('sw.js')
                                                 .then(() => navigator.serviceWorker.ready))
  .then(() => location.href = 'answered/', error => fetch('/beacon?worker=' + encodeURIComponent(error.name)));
</script>"""

WORKER_ANSWERED = """<p id="negotiated">{lang} news, negotiated for: {negotiated}</p><script>
const worker = navigator.serviceWorker;
(worker && worker.controller ? worker.getRegistration().then(registration => registration.update()) : Promise.resolve())
  .then(() => fetch('/beacon?worker=done'), error => fetch('/beacon?worker=' + encodeURIComponent(error.name)));
</script>"""


def worker_answer(path, accept_language):
    """(status, body, content type) for `path` under /ko/worker/ or /en/worker/."""
    lang, rest = path[1:3], path[len("/ko/worker/"):]
    if rest in ("sw.js", "shared.js"):
        return 200, WORKER_SCRIPT if rest == "sw.js" else SHARED_WORKER_SCRIPT, "text/javascript"
    if rest == "own/":
        return 204, b"", "text/plain"
    if rest == "":
        body = WORKER_START
    elif rest == "answered/":
        negotiated = accept_language.split(",")[0].split(";")[0] or "-"
        body = WORKER_ANSWERED.format(lang=lang, negotiated=html.escape(negotiated))
    else:
        return 404, b"", "text/plain"
    return 200, PAGE.format(lang=lang, title="worker", body=body).encode(), "text/html; charset=utf-8"


# For the tests of the English start page, which the English tab's web view loads before the tab
# is shown. A request to /english-start (on either port) sets how the page answers from then on:
# ?answer=held holds each request for it until ?answer= or another answer comes, ?answer=broken
# drops its connection, ?answer= answers at once. /english-start answers with how many requests
# for the page are held at that moment, before the new answer releases them.
class EnglishStartSwitch:
    PATH = "/en/game/"

    def __init__(self):
        self.answer, self.held, self.changed = "", 0, threading.Condition()

    def set(self, answer):
        with self.changed:
            held, self.answer = self.held, answer
            self.changed.notify_all()
        return held

    def hold(self):
        """Holds the request while the answer is "held"; the answer to give then."""
        with self.changed:
            self.held += 1
            self.changed.wait_for(lambda: self.answer != "held", timeout=120)
            self.held -= 1
            return self.answer


DOWNLOAD_BODY = b"ORVANTE sample download\n" * 64


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "OrvanteStandIn/1.0"

    def log_message(self, *args):
        pass  # the request log below replaces the default one

    def record(self, status):
        language = self.headers.get("Accept-Language", "-").replace(" ", "")
        line = f"{time.monotonic_ns()} {self.headers.get('Host', '-')} {self.command} {self.path} {status} {language}\n"
        with self.server.log_lock:
            self.server.log.write(line)
            self.server.log.flush()

    def send(self, status, body, content_type="text/html; charset=utf-8", extra=()):
        self.record(status)
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):
        path, _, _query = self.path.partition("?")
        if path == "/english-start":
            held = self.server.english_start.set(urllib.parse.parse_qs(_query).get("answer", [""])[0])
            return self.send(200, str(held).encode(), "text/plain")
        if path == EnglishStartSwitch.PATH and self.server.english_start.answer:
            if self.server.english_start.hold() == "broken":
                return self.drop_connection()
        if path == "/beacon":
            return self.send(204, b"")
        if path.startswith(("/ko/worker/", "/en/worker/")):
            return self.send(*worker_answer(path, self.headers.get("Accept-Language", "")))
        if path == "/redirect":
            return self.send(302, b"", extra=[("Location", urllib.parse.parse_qs(_query).get("to", [""])[0])])
        if path == "/ko/hostile/sticky/":
            # The first request of each address is the page, every later one a download.
            with self.server.log_lock:
                again = self.path in self.server.seen
                self.server.seen.add(self.path)
            if again:
                return self.send(200, DOWNLOAD_BODY, "application/octet-stream",
                                 [("Content-Disposition", 'attachment; filename="sticky.bin"')])
        if path == "/download/cut-off.bin":
            return self.cut_off_download()
        if path == "/download/slow.bin":
            return self.slow_download()
        if path == "/flag":
            # One set of named flags for the whole site, which its pages set and ask about.
            query = urllib.parse.parse_qs(_query)
            with self.server.log_lock:
                if "set" in query:
                    self.server.flags.add(query["set"][0])
                answer = b"set" if query.get("get", [""])[0] in self.server.flags else b"unset"
            return self.send(200, answer, "text/plain")
        if path == "/q":
            return self.send(200, PAGE.format(lang="ko", title="다른 사이트", body=OTHER_PAGE).encode())
        if path == "/ko/hungry/":  # takes memory without end, the first time it is asked for
            with self.server.log_lock:
                again = path in self.server.seen
                self.server.seen.add(path)
            body = "<p>먹보</p>" if again else HUNGRY
            return self.send(200, PAGE.format(lang="ko", title="먹보", body=body).encode())
        if path == "/ko/login/":  # a login that lasts a day
            return self.send(200, PAGE.format(lang="ko", title="로그인", body="<p>로그인했습니다.</p>").encode(),
                             extra=[("Set-Cookie", "orvante-login=yes; Max-Age=86400; Path=/; Secure; SameSite=Lax")])
        if path in ("/ko/gone/", "/en/gone/"):  # a page that neither edition has any more
            return self.send(410, PAGE.format(lang=path[1:3], title="410", body="<p>Gone</p>").encode())
        if path in ("/ko/silent/", "/en/silent/"):
            return self.keep_silent()
        if path in ("/ko/broken/", "/en/broken/", "/broken"):
            return self.drop_connection()
        if path == "/download/named":
            # The name goes into the header as given, bytes and all, as a hostile server would
            # send it: from ?name=, or byte for byte from the hexadecimal ?hex= (addresses cannot
            # carry a NUL); with &star=1 as an RFC 5987 extended parameter as well.
            query = urllib.parse.parse_qs(_query, keep_blank_values=True)
            if "delay" in query:
                time.sleep(float(query["delay"][0]))  # a slow server: the answer comes in ?delay= s
            raw = bytes.fromhex(query["hex"][0]) if "hex" in query else query.get("name", [""])[0].encode()
            name = raw.decode("latin-1")  # the header is sent as latin-1: the same bytes again
            disposition = f'attachment; filename="{name}"'
            if "star" in query:
                disposition += "; filename*=UTF-8''" + urllib.parse.quote(raw, safe="")
            return self.send(200, DOWNLOAD_BODY, "application/octet-stream",
                             [("Content-Disposition", disposition)])
        if path.startswith("/download/"):
            return self.send(200, DOWNLOAD_BODY, "application/octet-stream",
                             [("Content-Disposition", 'attachment; filename="orvante-sample.bin"')])
        if path == "/ko/link/":
            # One link to the address in ?to=, for tests that must click rather than navigate.
            to = urllib.parse.parse_qs(_query).get("to", [""])[0]
            # A click is reported once the navigation it starts has been asked for.
            body = (f'<a id="link" href="{html.escape(to)}">{html.escape(to)}</a><script>'
                    "document.getElementById('link').addEventListener('click', () => "
                    "setTimeout(() => fetch('/beacon?clicked=link', {keepalive: true}), 0));</script>")
            return self.send(200, PAGE.format(lang="ko", title="링크", body=body).encode())
        if path.startswith(("/ko/render/", "/en/render/")) and render_page(path):
            return self.send(200, render_page(path))
        if path == "/media/bench.webm" and os.environ.get("ORVANTE_BENCH_VIDEO"):
            return self.send_video(os.environ["ORVANTE_BENCH_VIDEO"])
        if path.startswith(("/ko/spa/", "/en/spa/")):
            lang = path[1:3]
            return self.send(200, PAGE.format(lang=lang, title="SPA", body=spa(lang)).encode())
        page = self.server.pages.get(path)
        if page is None:
            return self.send(404, PAGE.format(lang="en", title="404", body="<p>Not found</p>").encode())
        lang, title, body = page
        self.send(200, PAGE.format(lang=lang, title=html.escape(title), body=body).encode())

    def send_video(self, name):
        """The bench's video, in the range asked for: the media player asks for ranges."""
        with open(name, "rb") as video:
            data = video.read()
        first, _, last = self.headers.get("Range", "bytes=0-").removeprefix("bytes=").partition("-")
        first, last = int(first or 0), min(int(last or len(data) - 1), len(data) - 1)
        extra = [("Accept-Ranges", "bytes"), ("Content-Range", f"bytes {first}-{last}/{len(data)}")]
        self.send(206 if "Range" in self.headers else 200, data[first:last + 1], "video/webm", extra)

    def start_download(self, length, name):
        """Sends the head of a download of `length` bytes named `name`; the body follows."""
        self.record(200)
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(length))
        self.send_header("Content-Disposition", f'attachment; filename="{name}"')
        self.end_headers()
        self.wfile.flush()

    def cut_off_download(self):
        """Promises 1 MiB, sends a part of it over four seconds and drops the connection."""
        self.start_download(1 << 20, "cut-off.bin")
        for _ in range(8):
            time.sleep(0.5)
            self.wfile.write(DOWNLOAD_BODY * 2)
            self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(2)

    def drop_connection(self):
        """Drops the connection after the first bytes of an answer, as a server dying mid-answer
        does. Were nothing sent, libsoup would quietly send the request again on a new connection."""
        self.record("-")
        self.wfile.write(b"HTTP/1.1 ")
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(2)

    def keep_silent(self):
        """Takes the request and never answers, until the client gives up the connection."""
        self.record("-")
        try:
            self.connection.settimeout(600)
            self.connection.recv(1)
        except OSError:
            pass
        self.close_connection = True

    def slow_download(self):
        """Sends 4 MiB over about eight seconds, for watching a download's progress."""
        self.start_download(4 << 20, "slow.bin")
        chunk = b"s" * (64 << 10)
        try:
            for _ in range(64):
                time.sleep(0.125)
                self.wfile.write(chunk)
                self.wfile.flush()
        except OSError:
            pass  # the download was cancelled

    do_HEAD = do_GET


class HandshakeInThreadServer(http.server.ThreadingHTTPServer):
    """The HTTPS server for --connection-log: takes each connection in the listening thread and
    completes its TLS handshake in the connection's own thread, noting both with the time.

    A listening socket wrapped for TLS, as the server has otherwise, shakes hands inside accept(),
    one client after the other; over a delayed link that would queue every new connection behind
    the round trips of the one before, which a real server does not do."""

    def __init__(self, address, handler, context, connection_log):
        super().__init__(address, handler)
        self.context, self.connection_log = context, connection_log
        self.context.sni_callback = self._note_name

    @staticmethod
    def _note_name(ssl_socket, server_name, _context):
        ssl_socket.asked_name = server_name

    def note(self, event, sock, peer, extra=""):
        """One line: monotonic ns, event, the server address the client reached, the client."""
        line = f"{time.monotonic_ns()} {event} {sock.getsockname()[0]} {peer[0]}:{peer[1]}{extra}\n"
        with self.log_lock:
            self.connection_log.write(line)
            self.connection_log.flush()

    def get_request(self):
        sock, peer = self.socket.accept()
        self.note("accept", sock, peer)
        # As web servers do: else the answer's head waits, by Nagle's rule, for the client's
        # acknowledgement of the session tickets sent right after the handshake, a round trip more.
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return sock, peer

    def finish_request(self, request, client_address):
        request.settimeout(60)  # a client that never finishes the handshake does not hold a thread
        try:
            secure = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError) as error:
            self.note("failed", request, client_address, f" {type(error).__name__}")
            return
        secure.settimeout(None)
        resumed = "resumed" if secure.session_reused else "full"
        self.note("handshake", secure, client_address,
                  f" {getattr(secure, 'asked_name', None) or '-'} {secure.version()} {resumed}")
        try:
            super().finish_request(secure, client_address)
        finally:
            self.shutdown_request(secure)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--korean-host", required=True)
    parser.add_argument("--english-host", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--port", type=int, default=443)
    parser.add_argument("--plain-port", type=int, default=8080, help="the other site's, over plain HTTP")
    parser.add_argument("--address", default="127.0.0.1", help="where both servers listen")
    parser.add_argument("--connection-log", help="logs each new HTTPS connection and each completed handshake")
    args = parser.parse_args()

    log = open(args.log, "a", encoding="utf-8")
    log_lock = threading.Lock()
    site_pages = pages(args.korean_host, args.english_host)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    if args.connection_log:
        server = HandshakeInThreadServer((args.address, args.port), Handler, context,
                                         open(args.connection_log, "a", encoding="utf-8"))
    else:
        server = http.server.ThreadingHTTPServer((args.address, args.port), Handler)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    plain = http.server.ThreadingHTTPServer((args.address, args.plain_port), Handler)
    flags = set()
    english_start = EnglishStartSwitch()
    for one in (server, plain):
        one.daemon_threads = True
        one.pages, one.log, one.log_lock, one.seen, one.flags = site_pages, log, log_lock, set(), flags
        one.english_start = english_start
    threading.Thread(target=plain.serve_forever, daemon=True).start()
    print("ready", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == "__main__":
    main()
