import { get, post } from './api.js';
import { clear, el } from './dom.js';

const HEALTH_CLASS = { '抓取失败': 'bad', '没有帖子': 'empty', '已退出登录': 'login' };

function figures(source) {
  const rows = [
    ['监控间隔', source.interval ? `${source.interval} 秒` : ''],
    ['上次抓取', source.last_fetch || ''],
    ['应答', source.outcome || ''],
    ['今日新帖', source.posts_today ?? ''],
  ].filter(([, value]) => value !== '' && value !== undefined);
  return el('dl', { class: 'figures' }, rows.map(([name, value]) => [el('dt', {}, name), el('dd', {}, value)]));
}

function card(source, refresh) {
  const error = el('p', { class: 'error', role: 'alert' });
  const toggle = async (button) => {
    button.disabled = true;
    error.textContent = '';
    try {
      await post(`/sources/${encodeURIComponent(source.name)}/${source.running ? 'stop' : 'start'}`);
      await refresh();
    } catch (e) {
      error.textContent = e.message;
      button.disabled = false;
    }
  };
  const button = el('button', { type: 'button', class: source.running ? 'quiet' : '' },
    source.running ? '停止监控' : '开始监控');
  button.addEventListener('click', () => toggle(button));
  const health = source.health || '正常';
  return el('article', { class: 'card source', 'data-source': source.name },
    el('h2', {}, el('span', { class: 'grow' }, source.name),
      el('span', { class: 'state' + (source.running ? ' running' : '') }, source.running ? '监控中' : '未开始')),
    el('div', { class: 'health ' + (HEALTH_CLASS[health] || ''), title: source.reason || '' },
      source.running ? health : ''),
    figures(source),
    source.kind === 'home' ? null : button,
    error);
}

export function mount(container) {
  const list = el('div', { class: 'sources' });
  const problem = el('p', { class: 'error', role: 'alert' });
  container.append(problem, list);
  const refresh = async () => {
    try {
      const sources = await get('/sources');
      problem.textContent = '';
      clear(list, sources.map((source) => card(source, refresh)));
    } catch (e) {
      problem.textContent = e.message;
    }
  };
  refresh();
  const timer = setInterval(refresh, 3000);
  return () => clearInterval(timer);
}
