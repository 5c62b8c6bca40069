// What the web benchmarks share: the repository root, their command-line
// options, and the local server of tools/web/serve.py in front of the shipped site.
import { spawn } from 'node:child_process';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const args = process.argv.slice(2);

/// The value after `name` on the command line, or `fallback`.
export function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
}

/// The site folder of --site DIR (default build-web/site).
export const site = path.resolve(option('--site', path.join(repo, 'build-web/site')));

/// Serves the site on a free port of 127.0.0.1: { url (the site's root, no trailing slash), stop() }.
export function startServer() {
  const server = spawn('python3', [path.join(repo, 'tools/web/serve.py'), '--root', site, '--port', '0'],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: server.stdout });
    lines.once('line', (line) => resolve({ url: line.replace(/\/index\.html$/, ''), stop: () => server.kill() }));
    server.once('exit', (code) => reject(new Error(`serve.py exited (${code})`)));
  });
}
