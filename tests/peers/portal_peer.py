#!/usr/bin/python3
"""A stand-in for the desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts,
version 1, as documented by xdg-desktop-portal), on the session bus of DBUS_SESSION_BUS_ADDRESS.

Command line:
    portal_peer.py RECORD [--refuse TRIGGER] [--cancel]

Owns org.freedesktop.portal.Desktop and serves /org/freedesktop/portal/desktop. CreateSession
makes a session object (org.freedesktop.portal.Session, with Close); BindShortcuts answers on
its request object, as the portal does, with the shortcuts it binds: every one asked for but one
whose preferred_trigger is TRIGGER (the user refused it); with --cancel the user cancels the
whole binding (response 1). Each BindShortcuts appends one line per asked shortcut to RECORD:
"session<TAB>id<TAB>preferred_trigger<TAB>description"; each closed session a line
"closed<TAB>session". Prints "READY" on stdout once it owns its name.

Control (on the same object, interface org.yingyan.PortalPeer):
    Press(s id)    emits Activated and Deactivated for the shortcut in the newest session
"""

import sys

from gi.repository import Gio, GLib

from peer_lifetime import end_with_parent

PATH = "/org/freedesktop/portal/desktop"
XML = """
<node>
  <interface name="org.freedesktop.portal.GlobalShortcuts">
    <method name="CreateSession">
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <method name="BindShortcuts">
      <arg type="o" name="session_handle" direction="in"/>
      <arg type="a(sa{sv})" name="shortcuts" direction="in"/>
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="request_handle" direction="out"/>
    </method>
    <signal name="Activated">
      <arg type="o" name="session_handle"/>
      <arg type="s" name="shortcut_id"/>
      <arg type="t" name="timestamp"/>
      <arg type="a{sv}" name="options"/>
    </signal>
    <signal name="Deactivated">
      <arg type="o" name="session_handle"/>
      <arg type="s" name="shortcut_id"/>
      <arg type="t" name="timestamp"/>
      <arg type="a{sv}" name="options"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.yingyan.PortalPeer">
    <method name="Press">
      <arg type="s" name="id" direction="in"/>
    </method>
  </interface>
</node>
"""
SESSION_XML = """
<node>
  <interface name="org.freedesktop.portal.Session">
    <method name="Close"/>
  </interface>
</node>
"""


class Portal:
    def __init__(self, record, refuse, cancel):
        self.record = record
        self.refuse = refuse
        self.cancel = cancel
        self.sessions = {}
        self.newest = None
        self.bus = None
        self.answers = []

    def write(self, line):
        with open(self.record, "a", encoding="utf-8") as out:
            out.write(line + "\n")

    def handle(self, kind, sender, token):
        return "%s/%s/%s/%s" % (PATH, kind, sender[1:].replace(".", "_"), token)

    def respond(self, request, response, results):
        # Answered right after the method returns, before any later call is taken.
        self.answers.append((request, GLib.Variant("(ua{sv})", (response, results))))

    def send_answers(self):
        for request, answer in self.answers:
            self.bus.emit_signal(None, request, "org.freedesktop.portal.Request", "Response",
                                 answer)
        self.answers = []

    def create_session(self, sender, options):
        request = self.handle("request", sender, options["handle_token"])
        session = self.handle("session", sender, options["session_handle_token"])
        info = Gio.DBusNodeInfo.new_for_xml(SESSION_XML).interfaces[0]
        self.sessions[session] = self.bus.register_object(
            session, info, lambda *call: self.close(session, call[-1]), None, None)
        self.newest = session
        self.respond(request, 0, {"session_handle": GLib.Variant("s", session)})
        return request

    def close(self, session, invocation):
        self.bus.unregister_object(self.sessions.pop(session))
        if self.newest == session:
            self.newest = None
        self.write("closed\t" + session)
        invocation.return_value(None)

    def bind(self, sender, session, shortcuts, options):
        request = self.handle("request", sender, options["handle_token"])
        bound = []
        for shortcut_id, properties in shortcuts:
            trigger = properties.get("preferred_trigger", "")
            self.write("\t".join([session, shortcut_id, trigger,
                                  properties.get("description", "")]))
            if trigger != self.refuse:
                bound.append((shortcut_id, {
                    "description": GLib.Variant("s", properties.get("description", "")),
                    "trigger_description": GLib.Variant("s", trigger)}))
        if self.cancel or session not in self.sessions:
            self.respond(request, 1, {})
        else:
            self.respond(request, 0, {"shortcuts": GLib.Variant("a(sa{sv})", bound)})
        return request

    def press(self, shortcut_id):
        if self.newest is None:
            return
        for signal in ("Activated", "Deactivated"):
            self.bus.emit_signal(None, PATH, "org.freedesktop.portal.GlobalShortcuts", signal,
                                 GLib.Variant("(osta{sv})", (self.newest, shortcut_id, 0, {})))

    def call(self, bus, sender, path, interface, method, parameters, invocation):
        args = parameters.unpack()
        if method == "CreateSession":
            invocation.return_value(GLib.Variant("(o)", (self.create_session(sender, args[0]),)))
        elif method == "BindShortcuts":
            handle = self.bind(sender, args[0], args[1], args[3])
            invocation.return_value(GLib.Variant("(o)", (handle,)))
        elif method == "Press":
            self.press(args[0])
            invocation.return_value(None)
        else:
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)
        self.send_answers()

    def get_property(self, bus, sender, path, interface, name):
        return GLib.Variant("u", 1)


def main():
    end_with_parent()
    record = sys.argv[1]
    refuse = sys.argv[sys.argv.index("--refuse") + 1] if "--refuse" in sys.argv else None
    portal = Portal(record, refuse, "--cancel" in sys.argv)
    loop = GLib.MainLoop()

    def acquired(bus, name):
        print("READY", flush=True)

    def bus_acquired(bus, name):
        portal.bus = bus
        for info in Gio.DBusNodeInfo.new_for_xml(XML).interfaces:
            bus.register_object(PATH, info, portal.call, portal.get_property, None)

    Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop",
                     Gio.BusNameOwnerFlags.NONE, bus_acquired, acquired,
                     lambda *lost: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
