import { get, post, remove } from './api.js';
import { clear, el } from './dom.js';
import { fieldBox } from './fields.js';

const PER_SOURCE = /^(sbg|[a-m])(监控间隔|弹窗停留|关键词语|音效提醒|弹窗提醒|邮件提醒|推送提醒|开机自启)$/;
const ADDRESS = /^(论坛地址|(sbg|[g-m])地址)$/;
const MAIL = ['QQ号码', '授权码', '接收方', '来源异常提醒'];
const HIDDEN = new Set(['ID', '程序版本']);

function actionButton(caption, action) {
  const error = el('p', { class: 'error', role: 'alert' });
  const done = el('span', { class: 'saved' });
  const button = el('button', { type: 'button' }, caption);
  button.addEventListener('click', async () => {
    button.disabled = true;
    error.textContent = done.textContent = '';
    try {
      const answer = await action();
      done.textContent = (answer && answer.message) || '已发送';
    } catch (e) {
      error.textContent = e.message;
    } finally {
      button.disabled = false;
    }
  });
  return el('div', {}, el('div', { class: 'row' }, button, done), error);
}

function card(title, settings, extra, options = {}) {
  if (!settings.length && !extra) return null;
  return el('section', { class: 'card', 'data-group': title },
    el('h2', {}, title),
    el('div', { class: 'fields' }, settings.map((s) => fieldBox(s, options.box ? options.box(s) : {}))),
    extra);
}

function sourceCards(settings, names) {
  const bySource = new Map();
  for (const s of settings) {
    const [, id, what] = s.field.match(PER_SOURCE);
    if (!bySource.has(id)) bySource.set(id, []);
    bySource.get(id).push({ ...s, label: what });
  }
  return [...bySource].map(([id, list]) =>
    card(names.get(id) || id, list, null, { box: (s) => ({ label: s.label }) }));
}

function pushCards(settings) {
  const channels = new Map();
  for (const s of settings) {
    const channel = s.field.split('.')[0];
    if (!channels.has(channel)) channels.set(channel, []);
    channels.get(channel).push(s);
  }
  return [...channels].map(([channel, list]) =>
    card('推送：' + channel, list, actionButton('测试推送', () => post('/push/test', { channel }))));
}

async function tokenCard() {
  const list = el('ul', { class: 'journal' });
  const shown = el('p', { class: 'link-text' });
  const refresh = async () => {
    const tokens = await get('/tokens');
    clear(list, tokens.map((t) => el('li', {},
      el('div', { class: 'row' }, el('span', { class: 'grow' }, t.name || t.id, ' ', el('span', { class: 'muted' }, t.created || '')),
        el('button', { type: 'button', class: 'quiet', onclick: async () => { await remove('/tokens/' + encodeURIComponent(t.id)); refresh(); } }, '撤销')))));
  };
  const make = actionButton('新建令牌', async () => {
    const made = await post('/tokens', {});
    shown.textContent = '新令牌（只显示这一次）：' + made.token;
    await refresh();
    return { message: '已新建' };
  });
  await refresh();
  return el('section', { class: 'card', 'data-group': 'API 令牌' },
    el('h2', {}, 'API 令牌'),
    el('p', { class: 'muted' }, '脚本用 Authorization: Bearer <令牌> 访问 /api/v1/，权限与登录相同。'),
    make, shown, list);
}

export function mount(container) {
  const problem = el('p', { class: 'error', role: 'alert' });
  container.append(problem);
  (async () => {
    try {
      const [settings, sources] = await Promise.all([get('/settings'), get('/sources')]);
      const names = new Map(sources.filter((s) => s.id).map((s) => [s.id, s.name]));
      const take = (test) => settings.filter((s) => !s.taken && s.kind !== 'fixed' && test(s) && (s.taken = true));
      const mail = take((s) => MAIL.includes(s.field));
      const perSource = take((s) => PER_SOURCE.test(s.field));
      const addresses = take((s) => ADDRESS.test(s.field));
      const pushes = take((s) => /^[a-z_]+\.[a-z_0-9]+$/.test(s.field) && !s.field.startsWith('web.'));
      const rest = take((s) => !HIDDEN.has(s.field));
      container.append(
        card('邮箱设置', mail, actionButton('发送测试邮件', () => post('/mail/test'))),
        ...pushCards(pushes),
        ...sourceCards(perSource, names),
        card('来源地址', addresses, null, { box: () => ({ reset: true }) }),
        card('程序设置', rest),
        await tokenCard());
    } catch (e) {
      problem.textContent = e.message;
    }
  })();
  // What the window or a terminal changes shows here within a few seconds.
  const follow = async () => {
    const boxes = new Map([...container.querySelectorAll('[data-field]')]
      .map((input) => [input.dataset.field, input.closest('.field')]));
    if (!boxes.size) return;
    try {
      for (const fresh of await get('/settings')) boxes.get(fresh.field)?.follow?.(fresh);
    } catch (_) { /* shown on the next change */ }
  };
  const timer = setInterval(follow, 2000);
  return () => clearInterval(timer);
}
