# SPDX-License-Identifier: GPL-3.0-or-later
"""A small client of WebDriver BiDi, the remote protocol that Firefox carries built in (its
--remote-debugging-port), over a WebSocket of the standard library's sockets. It offers the part
of Selenium's WebDriver that the page's tests use (get, title, execute_script, find_element,
screenshots, elements that take clicks and keys), so that a test reads the same in every engine."""

import base64
import json
import os
import socket
import struct
import threading
import time
import urllib.parse

from selenium.common.exceptions import JavascriptException, NoSuchElementException, WebDriverException
from selenium.webdriver.common.keys import Keys


class WebSocket:
    """A client WebSocket of text messages (RFC 6455), enough for a local browser."""

    def __init__(self, url, timeout=30):
        parts = urllib.parse.urlsplit(url)
        self.socket = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = ("GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n"
                   % (parts.path or "/", parts.hostname, parts.port, key))
        self.socket.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.socket.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the WebSocket during its handshake")
            response += chunk
        head, self.buffer = response.split(b"\r\n\r\n", 1)
        if not head.startswith(b"HTTP/1.1 101"):
            raise ConnectionError("the browser refused the WebSocket: %r" % head.split(b"\r\n")[0])
        self.socket.settimeout(None)
        self.send_lock = threading.Lock()

    def send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        length = len(data)
        if length < 126:
            header = struct.pack("!BB", 0x81, 0x80 | length)
        elif length < 1 << 16:
            header = struct.pack("!BBH", 0x81, 0x80 | 126, length)
        else:
            header = struct.pack("!BBQ", 0x81, 0x80 | 127, length)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        with self.send_lock:
            self.socket.sendall(header + mask + masked)

    def _read(self, count):
        while len(self.buffer) < count:
            chunk = self.socket.recv(1 << 16)
            if not chunk:
                raise ConnectionError("the browser closed the WebSocket")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def receive(self):
        """The next whole text message; None when the browser closes the connection."""
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length, = struct.unpack("!H", self._read(2))
            elif length == 127:
                length, = struct.unpack("!Q", self._read(8))
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 0x8:
                return None
            if opcode == 0x9:  # A ping is answered; the server's frames are never masked.
                with self.send_lock:
                    self.socket.sendall(struct.pack("!BB", 0x8A, 0x80) + b"\0\0\0\0")
                continue
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if first & 0x80:
                    return message.decode()

    def close(self):
        try:
            self.socket.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.socket.close()


class BidiError(WebDriverException):
    pass


class Session:
    """Commands and their answers by id; events gathered by name for whoever reads them."""

    def __init__(self, url):
        self.socket = WebSocket(url)
        self.next_id = 0
        self.answers = {}
        self.events = []
        self.condition = threading.Condition()
        self.closed = False
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        try:
            while True:
                text = self.socket.receive()
                if text is None:
                    break
                message = json.loads(text)
                with self.condition:
                    if "id" in message and message.get("type") in ("success", "error"):
                        self.answers[message["id"]] = message
                    elif message.get("type") == "event":
                        self.events.append(message)
                    self.condition.notify_all()
        except (ConnectionError, OSError):
            pass
        with self.condition:
            self.closed = True
            self.condition.notify_all()

    def command(self, method, timeout=60, **params):
        with self.condition:
            self.next_id += 1
            number = self.next_id
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        with self.condition:
            while number not in self.answers:
                if self.closed:
                    raise BidiError("the browser closed the connection during %s" % method)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BidiError("no answer to %s in %d s" % (method, timeout))
                self.condition.wait(left)
            answer = self.answers.pop(number)
        if answer["type"] == "error":
            error = BidiError("%s: %s: %s" % (method, answer.get("error"), answer.get("message")))
            error.bidi = answer
            raise error
        return answer["result"]

    def take_events(self, method):
        """The events of `method` that came since the last call, in order."""
        with self.condition:
            taken = [event["params"] for event in self.events if event["method"] == method]
            self.events = [event for event in self.events if event["method"] != method]
        return taken

    def close(self):
        self.socket.close()
        self.reader.join(5)


# Selenium's keys for modifiers: held from where they come to the end of one send_keys.
MODIFIERS = {Keys.SHIFT, Keys.CONTROL, Keys.ALT, Keys.META, Keys.LEFT_SHIFT, Keys.LEFT_CONTROL, Keys.LEFT_ALT}


def key_actions(*keys):
    """WebDriver key actions for Selenium's send_keys arguments: each character pressed and let go,
    a modifier held until the end. WebDriver's key codes are the characters of Selenium's Keys."""
    actions, held = [], []
    for text in keys:
        for character in str(text):
            if character == Keys.NULL:
                actions += [{"type": "keyUp", "value": key} for key in reversed(held)]
                held = []
            elif character in MODIFIERS:
                actions.append({"type": "keyDown", "value": character})
                held.append(character)
            else:
                actions += [{"type": "keyDown", "value": character}, {"type": "keyUp", "value": character}]
    actions += [{"type": "keyUp", "value": key} for key in reversed(held)]
    return actions


class Driver:
    """The top-level browsing context of a BiDi session, with Selenium's names for what it does."""

    def __init__(self, url):
        self.session = Session(url)
        try:
            self.session.command("session.new", capabilities={"alwaysMatch": {"unhandledPromptBehavior": "ignore"}})
            first = self.session.command("browsingContext.getTree", maxDepth=0)["contexts"][0]["context"]
            # The tab the browser opened with does not hold the focus, and there keys do not press
            # buttons; a tab opened and brought to the front does.
            self.context = self.session.command("browsingContext.create", type="tab")["context"]
            self.session.command("browsingContext.activate", context=self.context)
            self.session.command("browsingContext.close", context=first)
            self.session.command("session.subscribe", events=["log.entryAdded", "network.beforeRequestSent"])
        except Exception:
            self.session.close()
            raise

    def quit(self):
        try:
            self.session.command("browser.close", timeout=10)
        except WebDriverException:
            pass
        self.session.close()

    def get(self, url):
        self.session.command("browsingContext.navigate", context=self.context, url=url, wait="complete")

    @property
    def title(self):
        return self.execute_script("return document.title")

    @property
    def current_url(self):
        return self.execute_script("return location.href")

    def _call(self, declaration, arguments, await_promise):
        result = self.session.command(
            "script.callFunction", functionDeclaration=declaration, awaitPromise=await_promise,
            target={"context": self.context}, arguments=[self._argument(a) for a in arguments],
            serializationOptions={"maxObjectDepth": 8, "maxDomDepth": 0}, resultOwnership="none",
            userActivation=True)
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise JavascriptException(details.get("text", "") + " " + json.dumps(details.get("stackTrace", {}))[:500])
        return self._value(result["result"])

    def execute_script(self, code, *arguments):
        return self._call("function() {\n%s\n}" % code, arguments, False)

    def execute_async_script(self, code, *arguments):
        # As WebDriver's: the script's last argument is the function that ends it with its value.
        declaration = ("function() { const given = [...arguments]; return new Promise(done => {"
                       " (function() {\n%s\n}).apply(null, [...given, done]); }); }" % code)
        return self._call(declaration, arguments, True)

    def _argument(self, value):
        if isinstance(value, Element):
            return {"sharedId": value.shared_id}
        if value is None:
            return {"type": "null"}
        if isinstance(value, bool):
            return {"type": "boolean", "value": value}
        if isinstance(value, (int, float)):
            return {"type": "number", "value": value}
        if isinstance(value, str):
            return {"type": "string", "value": value}
        if isinstance(value, (list, tuple)):
            return {"type": "array", "value": [self._argument(item) for item in value]}
        if isinstance(value, dict):
            return {"type": "object", "value": [[key, self._argument(item)] for key, item in value.items()]}
        raise TypeError("no BiDi form for %r" % (value,))

    def _value(self, remote):
        kind = remote["type"]
        if kind in ("undefined", "null"):
            return None
        if kind in ("string", "boolean"):
            return remote["value"]
        if kind == "number":
            value = remote["value"]
            if isinstance(value, str):  # NaN, -0, Infinity
                return float(value.replace("Infinity", "inf"))
            return value
        if kind in ("array", "set", "nodelist", "htmlcollection"):
            return [self._value(item) for item in remote.get("value", [])]
        if kind in ("object", "map"):
            return {key if isinstance(key, str) else self._value(key): self._value(item)
                    for key, item in remote.get("value", [])}
        if kind == "node":
            return Element(self, remote["sharedId"])
        raise WebDriverException("a script returned a %s, which the tests do not read" % kind)

    def find_element(self, by, selector, within=None):
        if by != "css selector":
            raise WebDriverException("only CSS selectors are looked up here, not %s" % by)
        found = self.execute_script("return (arguments[1] || document).querySelector(arguments[0])", selector, within)
        if found is None:
            raise NoSuchElementException("no element %s" % selector)
        return found

    def find_elements(self, by, selector):
        if by == "tag name":
            by, selector = "css selector", selector
        if by != "css selector":
            raise WebDriverException("only CSS selectors are looked up here, not %s" % by)
        return self.execute_script("return [...document.querySelectorAll(arguments[0])]", selector)

    def perform(self, source_type, actions, source_id="pupil"):
        self.session.command("input.performActions", context=self.context,
                             actions=[{"type": source_type, "id": source_id, "actions": actions}])
        self.session.command("input.releaseActions", context=self.context)

    def send_keys(self, *keys):
        self.perform("key", key_actions(*keys))

    def get_screenshot_as_png(self):
        data = self.session.command("browsingContext.captureScreenshot", context=self.context)["data"]
        return base64.b64decode(data)

    def save_screenshot(self, path):
        with open(path, "wb") as file:
            file.write(self.get_screenshot_as_png())
        return True


class Element:
    """An element of the page by its shared reference."""

    def __init__(self, driver, shared_id):
        self.driver = driver
        self.shared_id = shared_id

    def get_property(self, name):
        return self.driver.execute_script("return arguments[0][arguments[1]]", self, name)

    def get_attribute(self, name):
        return self.driver.execute_script("return arguments[0].getAttribute(arguments[1])", self, name)

    @property
    def text(self):
        return self.driver.execute_script("return arguments[0].innerText", self)

    def is_displayed(self):
        return self.driver.execute_script("return arguments[0].getClientRects().length > 0", self)

    def find_element(self, by, selector):
        return self.driver.find_element(by, selector, within=self)

    def click(self):
        # As WebDriver's click: the element scrolled into view, the pointer at its middle.
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'end', inline: 'nearest'})", self)
        origin = {"type": "element", "element": {"sharedId": self.shared_id}}
        self.driver.perform("pointer", [{"type": "pointerMove", "x": 0, "y": 0, "origin": origin},
                                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}],
                            source_id="mouse")

    def send_keys(self, *keys):
        # As WebDriver's: the keys go to the element, focused first where it is not.
        self.driver.execute_script("if (document.activeElement !== arguments[0]) arguments[0].focus()", self)
        self.driver.send_keys(*keys)

    def __eq__(self, other):
        return isinstance(other, Element) and other.shared_id == self.shared_id

    def __hash__(self):
        return hash(self.shared_id)
