import { ApiError, get, post, useToken, whenSignedOut } from './api.js';
import * as sources from './sources.js';
import * as posts from './posts.js';
import * as journal from './journal.js';
import * as settings from './settings.js';
import * as custom from './custom.js';

const views = { sources, posts, journal, settings, custom };
const $ = (id) => document.getElementById(id);
let unmount = () => {};
let needsPassword = true;

function showLogin() {
  unmount();
  unmount = () => {};
  $('view').replaceChildren();
  $('tabs').hidden = true;
  $('logout').hidden = true;
  $('login').hidden = false;
  $('password').focus();
}

function showView() {
  const name = (location.hash || '#sources').slice(1);
  const view = views[name] || sources;
  unmount();
  $('login').hidden = true;
  $('tabs').hidden = false;
  $('logout').hidden = !needsPassword;
  for (const tab of document.querySelectorAll('#tabs a')) {
    tab.classList.toggle('current', tab.dataset.view === name);
  }
  const container = $('view');
  container.replaceChildren();
  unmount = view.mount(container) || (() => {});
}

async function logIn(event) {
  event.preventDefault();
  const error = $('login-error');
  error.textContent = '';
  try {
    const answer = await post('/login', { password: $('password').value });
    $('password').value = '';
    useToken(answer.token);
    showView();
  } catch (e) {
    if (!(e instanceof ApiError)) throw e;
    error.textContent = e.status === 401 ? '密码不对' : e.message;
  }
}

async function logOut() {
  try {
    await post('/logout');
  } finally {
    useToken('');
    showLogin();
  }
}

async function start() {
  whenSignedOut(showLogin);
  $('login-form').addEventListener('submit', logIn);
  $('logout').addEventListener('click', logOut);
  window.addEventListener('hashchange', () => { if ($('login').hidden) showView(); });
  const session = await get('/session');
  needsPassword = session.password_required;
  $('open-notice').hidden = needsPassword;
  if (session.token) useToken(session.token);
  if (session.signed_in) showView();
  else showLogin();
}

start();
