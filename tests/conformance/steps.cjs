// The conformance steps through tedious, an independent TDS client: each step's outcome as one JSON object per
// line on standard output, in the form the FreeTDS side of the test writes its own. The server, the login and
// its password come from the environment (BREVIO_PORT, BREVIO_LOGIN, BREVIO_PASSWORD, BREVIO_DATABASE).
'use strict';
const readline = require('readline');
const { Connection, Request, TYPES } = require('tedious');

// The test says when the server has started a statement by writing a line on standard input.
const input = readline.createInterface({ input: process.stdin });
const nextLine = () => new Promise((resolve) => input.once('line', resolve));

const env = process.env;
const port = Number(env.BREVIO_PORT);

function config(password, database) {
  return {
    server: '127.0.0.1',
    authentication: { type: 'default', options: { userName: env.BREVIO_LOGIN, password } },
    options: {
      port, database, encrypt: false, trustServerCertificate: true,
      connectTimeout: 15000, requestTimeout: 0, cancelTimeout: 5000,
    },
  };
}

function connect(password, database) {
  return new Promise((resolve) => {
    const connection = new Connection(config(password, database));
    const errors = [];
    let current = null;
    connection.on('errorMessage', (token) => errors.push(token.number));
    connection.on('databaseChange', (name) => { current = name; });
    connection.on('error', () => {});
    connection.connect((err) => resolve({ connection, err, errors, database: current }));
  });
}

const pad = (n, w = 2) => String(n).padStart(w, '0');
function text(value) {
  if (value === null || value === undefined) return 'NULL';
  if (value instanceof Date) {
    return `${value.getUTCFullYear()}-${pad(value.getUTCMonth() + 1)}-${pad(value.getUTCDate())} ` +
      `${pad(value.getUTCHours())}:${pad(value.getUTCMinutes())}:${pad(value.getUTCSeconds())}.` +
      pad(value.getUTCMilliseconds(), 3);
  }
  return String(value);
}

// Runs a request; onRow may cancel it. Resolves with the outcome, never rejects.
function run(connection, request, onRow) {
  return new Promise((resolve) => {
    const rows = [];
    let columns = [];
    const r = new Request(request.text, (err) => resolve({ err, rows, columns }));
    for (const p of request.params || []) r.addParameter(p.name, p.type, p.value, p.options);
    r.on('columnMetadata', (cols) => {
      columns = cols.map((c) => ({ name: c.colName, type: c.type.name, nullable: (c.flags & 1) === 1 }));
    });
    r.on('row', (cols) => {
      rows.push(cols.map((c) => text(c.value)));
      if (onRow) onRow(rows.length);
    });
    if (request.params) connection.execSql(r); else connection.execSqlBatch(r);
  });
}

const typed = {
  text: 'SELECT @NUM + 1 AS N, @TXT AS T, @DEC AS D, @DT AS DT',
  params: [
    { name: 'NUM', type: TYPES.Int, value: 41 },
    { name: 'TXT', type: TYPES.NVarChar, value: 'Ipê €', options: { length: 10 } },
    { name: 'DEC', type: TYPES.Decimal, value: 12345.6789, options: { precision: 19, scale: 4 } },
    { name: 'DT', type: TYPES.DateTime, value: new Date(Date.UTC(2026, 8, 1, 6, 0, 0, 500)) },
  ],
};

const failure = (err) => (err ? (err.code === 'ECANCEL' ? 'cancelled' : `${err.code}: ${err.message}`) : 'ok');

function print(step, outcome) {
  process.stdout.write(JSON.stringify({ step, ...outcome }) + '\n');
}

async function main() {
  const login = await connect(env.BREVIO_PASSWORD, env.BREVIO_DATABASE);
  print('login', { outcome: failure(login.err), errors: login.errors, database: login.database });

  const wrong = await connect(`${env.BREVIO_PASSWORD}x`, env.BREVIO_DATABASE);
  print('wrong password', { outcome: wrong.err ? 'refused' : 'ok', errors: wrong.errors });
  wrong.connection.close();

  const missing = await connect(env.BREVIO_PASSWORD, 'nenhuma');
  print('missing database', { outcome: missing.err ? 'refused' : 'ok', errors: missing.errors });
  missing.connection.close();

  const c = login.connection;
  const t = await run(c, typed);
  print('typed sp_executesql', { outcome: failure(t.err), columns: t.columns, rows: t.rows });

  const pending = run(c, { text: 'EXEC DEMORADO' });
  print('running', { statement: 'EXEC DEMORADO' });
  await nextLine();
  c.cancel();
  const before = await pending;
  const afterBefore = await run(c, typed);
  print('cancel before the first row', { outcome: failure(before.err), rows: before.rows.length, next: failure(afterBefore.err) });

  const stream = await run(c, { text: 'EXEC SEMFIM' }, (n) => { if (n === 5000) c.cancel(); });
  const afterStream = await run(c, typed);
  print('cancel mid-stream', {
    outcome: failure(stream.err), rows: stream.rows.length,
    last: stream.rows.length ? stream.rows[stream.rows.length - 1][0] : 'NULL', next: failure(afterStream.err),
  });
  c.close();
  input.close();
}

main().catch((err) => { process.stderr.write(`${err.stack}\n`); process.exit(1); });
