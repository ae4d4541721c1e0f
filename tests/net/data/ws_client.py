#!/usr/bin/env python3
"""A WebSocket client against the server under test (argv[1]: ws:// URL of the echo
document, argv[2]: the bearer token of the handshake, argv[3] for wss://: the
server's certificate). The server echoes text messages and answers a binary message with its length
as text. Prints one line per check; exits non-zero at the first failure."""
import asyncio
import ssl
import sys

import websockets


def check(condition, what):
    if not condition:
        print("FAIL " + what)
        sys.exit(1)
    print("ok " + what)


async def main(url, token, cafile):
    headers = {"Authorization": "Bearer " + token}
    tls = ssl.create_default_context(cafile=cafile) if cafile else None
    async with websockets.connect(url, max_size=None, ping_interval=None, extra_headers=headers,
                                  ssl=tls) as ws:
        await ws.send("plain")
        check(await asyncio.wait_for(ws.recv(), 10) == "plain", "echo")

        # A fragmented message: three frames, opcodes text, continuation, continuation.
        await ws.send(["frag", "men", "ted \u00e9"])
        check(await asyncio.wait_for(ws.recv(), 10) == "fragmented \u00e9", "fragments joined")

        waiter = await ws.ping(b"p-123")
        try:
            await asyncio.wait_for(waiter, 1.0)
            check(True, "pong within 1 s")
        except asyncio.TimeoutError:
            check(False, "pong within 1 s")

        await ws.send(b"x" * 1048576)
        check(await asyncio.wait_for(ws.recv(), 10) == "binary 1048576", "largest message delivered")
        await ws.send(b"x" * 1048577)
        await ws.send("after")
        check(await asyncio.wait_for(ws.recv(), 10) == "after", "oversize message dropped, next delivered")

        await ws.close()
        check(ws.close_code == 1005, "close answered with an empty close frame (code %s)" % ws.close_code)


asyncio.run(main(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None))
