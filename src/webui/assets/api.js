// Every call of the page to the monitor's API. A change carries the session's token; a 401
// sends the user back to the log-in form.
let token = sessionStorage.getItem('yy.token') || '';
let onSignedOut = () => {};

export class ApiError extends Error {
  constructor(status, message, body) {
    super(message);
    this.status = status;
    this.body = body;
  }
}

export function useToken(value) {
  token = value || '';
  if (token) sessionStorage.setItem('yy.token', token);
  else sessionStorage.removeItem('yy.token');
}

export function whenSignedOut(handler) {
  onSignedOut = handler;
}

async function failure(response) {
  let body;
  try {
    body = await response.json();
  } catch (_) { /* not JSON */ }
  const message = body && body.error ? body.error : `服务器返回 ${response.status}`;
  return new ApiError(response.status, message, body);
}

export async function call(method, path, body, { text = false } = {}) {
  const headers = {};
  if (method !== 'GET') headers['X-CSRF-Token'] = token;
  const options = { method, headers, credentials: 'same-origin' };
  if (body !== undefined) {
    headers['Content-Type'] = text ? 'text/plain; charset=utf-8' : 'application/json';
    options.body = text ? body : JSON.stringify(body);
  }
  const response = await fetch('/api/v1' + path, options);
  if (response.status === 401 && path !== '/login') {
    useToken('');
    onSignedOut();
  }
  if (!response.ok) throw await failure(response);
  const type = response.headers.get('Content-Type') || '';
  if (type.startsWith('application/json')) return response.json();
  return response.text();
}

export const get = (path) => call('GET', path);
export const post = (path, body, options) => call('POST', path, body, options);
export const put = (path, body) => call('PUT', path, body);
export const remove = (path) => call('DELETE', path);

export function query(params) {
  const pairs = Object.entries(params).filter(([, v]) => v !== '' && v !== undefined && v !== null);
  return pairs.length ? '?' + new URLSearchParams(pairs).toString() : '';
}
