"""The README's examples run: each Python block executes, and each app in it serves a page."""
import json
import re
from pathlib import Path

import pytest

import kelvane as kv
from conftest import FakeClient, run, started

BLOCKS = re.findall(r"```python\n(.*?)```", (Path(__file__).resolve().parents[1] / "README.md").read_text(), re.S)


@pytest.mark.parametrize("source", BLOCKS, ids=[f"block{i}" for i in range(len(BLOCKS))])
def test_readme_example(source, monkeypatch):
    mains = []
    monkeypatch.setattr(kv, "app", mains.append)
    namespace = {"__name__": "__main__"}
    exec(compile(source, "README.md", "exec"), namespace)
    for main in mains:
        async def scenario():
            server = await started(main)
            client = await FakeClient().connect(server.address)
            records = list((await client.register())["session"]["controls"].values())
            while not any(r["t"] == "text" for r in records):
                action, payload = await client.receive()
                if action == "invokeMethod":  # answered like an empty client storage
                    result = "true" if payload["methodName"] == "clientStorage:set" else None
                    await client.event("page", "invoke_method_result",
                                       json.dumps({"method_id": payload["methodId"], "result": result, "error": None}))
                elif action == "addPageControls":
                    records += payload["controls"]
            await server.close()
        run(scenario())
    if not mains:  # a block that defines kinds: they build records
        kinds = [v for v in namespace.values() if isinstance(v, type) and issubclass(v, kv.Control)]
        assert kinds and all(k().attributes() == {} for k in kinds)
