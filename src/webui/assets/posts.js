import { get, query } from './api.js';
import { clear, debounce, el, postLink, safeLink } from './dom.js';

const $ = (id) => document.getElementById(id);

function showQr(link) {
  $('qr-picture').src = '/api/v1/qr' + query({ text: link });
  $('qr-link').textContent = link;
  $('qr-dialog').showModal();
}

function item(post, fresh) {
  const link = safeLink(post.link);
  return el('li', { class: fresh ? 'fresh' : '', 'data-id': post.id },
    postLink(post.title, post.link),
    el('div', { class: 'meta' },
      el('span', {}, post.source),
      post.time ? el('span', {}, post.time) : null,
      post.found ? el('span', {}, '发现于 ' + post.found) : null,
      link ? el('button', { type: 'button', class: 'quiet', onclick: () => showQr(link) }, '二维码') : null));
}

export function mount(container) {
  const posts = [];
  const freshIds = new Set();
  const source = el('select', { 'aria-label': '来源' }, el('option', { value: '' }, '全部来源'));
  const search = el('input', { type: 'search', placeholder: '搜索标题', 'aria-label': '搜索标题', class: 'grow' });
  const list = el('ul', { class: 'posts', id: 'post-list' });
  const status = el('p', { class: 'muted' });
  container.append(el('div', { class: 'row card' }, source, search), status, list);

  const render = () => {
    const words = search.value.trim().toLowerCase();
    const shown = posts.filter((p) => (!source.value || p.source === source.value) &&
      (!words || p.title.toLowerCase().includes(words)));
    clear(list, shown.map((p) => item(p, freshIds.has(p.id))));
    status.textContent = posts.length ? '' : '还没有新线报：来源第二遍抓取起发现的新帖会出现在这里。';
  };
  const addSource = (name) => {
    if (![...source.options].some((o) => o.value === name)) source.append(el('option', { value: name }, name));
  };
  const take = (incoming, fresh) => {
    for (const post of incoming.slice().reverse()) {
      if (posts.some((p) => p.id === post.id)) continue;
      posts.unshift(post);
      if (fresh) freshIds.add(post.id);
      addSource(post.source);
    }
    render();
  };
  const newest = () => (posts.length ? posts[0].id : undefined);
  const catchUp = async () => {
    try {
      take(await get('/posts' + query({ after: newest() })), posts.length > 0);
    } catch (e) {
      status.textContent = e.message;
    }
  };

  source.addEventListener('change', render);
  search.addEventListener('input', debounce(render, 150));
  const events = new EventSource('/api/v1/events');
  events.addEventListener('post', (event) => take([JSON.parse(event.data)], true));
  // After a lost connection, ask for what came meanwhile.
  events.addEventListener('open', catchUp);
  catchUp();
  return () => events.close();
}
