#!/usr/bin/python3
"""Installs the build into a throwaway prefix and builds the Debian package, then checks what a
user's machine will get: every file in its place, the browser program where the installed program
looks for it, no path of the build tree in a program file, stripped ELF files, the documents,
a systemd user unit that systemd accepts and whose program is the installed one and runs as the
README says, and a Depends line whose closure covers every library that ldd finds for every ELF file.

Usage: check_package.py BUILD_DIR SCRATCH_DIR
"""
import glob
import os
import re
import shutil
import subprocess
import sys

EXPECTED = [
    "bin/yingyan",
    "bin/yingyan-probe",
    "lib/yingyan/yingyan-browser",
    "share/applications/yingyan.desktop",
    "lib/systemd/user/yingyan.service",
    "share/icons/hicolor/scalable/apps/yingyan.svg",
    "share/doc/yingyan/copyright",
    "share/doc/yingyan/changelog.gz",
] + [f"share/icons/hicolor/{n}x{n}/apps/yingyan.png" for n in (16, 24, 32, 48, 64, 128, 256)]

PROGRAM_FILES = ["bin/yingyan", "bin/yingyan-probe", "lib/yingyan/yingyan-browser"]


def run(*args, cwd=None):
    return subprocess.run(args, cwd=cwd, check=True, capture_output=True, text=True).stdout


def expect(condition, message):
    if not condition:
        sys.exit(f"check_package: {message}")


def check_files(root, build):
    for name in EXPECTED:
        expect(os.path.isfile(os.path.join(root, name)), f"not installed: {name}")
    with open(os.path.join(root, "share/applications/yingyan.desktop"), encoding="utf-8") as f:
        launcher = f.read().splitlines()
    for line in ("Exec=yingyan", "Icon=yingyan", "Type=Application"):
        expect(line in launcher, f"the launcher lacks {line}")
    for name in PROGRAM_FILES:
        with open(os.path.join(root, name), "rb") as f:
            expect(build.encode() not in f.read(), f"{name} names the build tree {build}")
    browser = subprocess.run([os.path.join(root, "lib/yingyan/yingyan-browser")], text=True,
                             capture_output=True, timeout=60)
    expect(browser.returncode == 2 and "usage: yingyan-browser" in browser.stderr,
           f"the browser program does not start: {browser.returncode} {browser.stderr}")


def check_service(root, scratch):
    """The unit's program is the package's /usr/bin/yingyan; systemd (user manager) accepts the
    unit with that program at its place in the throwaway root; the program refuses a folder
    without settings with status 1, as the restart rule of the unit expects (2, a refused web
    page, is not restarted either)."""
    with open(os.path.join(root, "lib/systemd/user/yingyan.service"), encoding="utf-8") as f:
        unit = f.read()
    for line in ("ExecStart=/usr/bin/yingyan --headless", "ExecReload=/bin/kill -HUP $MAINPID",
                 "RestartPreventExitStatus=1 2", "WantedBy=default.target"):
        expect(line in unit.splitlines(), f"the systemd unit lacks {line}")
    program = os.path.join(root, "bin/yingyan")
    checked = os.path.join(scratch, "unit", "yingyan.service")
    runtime = os.path.join(scratch, "runtime")
    os.makedirs(os.path.dirname(checked))
    os.makedirs(runtime, mode=0o700)
    with open(checked, "w", encoding="utf-8") as f:
        f.write(unit.replace("/usr/bin/yingyan", program))
    verified = subprocess.run(["systemd-analyze", "--user", "verify", checked], text=True,
                              capture_output=True, env=dict(os.environ, XDG_RUNTIME_DIR=runtime))
    expect(verified.returncode == 0 and not verified.stderr.strip(),
           f"systemd refuses the unit: {verified.stderr}")
    data = os.path.join(scratch, "data")
    os.makedirs(data)
    refused = subprocess.run([program, "--headless", "--dir", data], text=True,
                             capture_output=True, timeout=60)
    expect(refused.returncode == 1 and "Config.edb" in refused.stderr,
           f"headless on an empty folder: {refused.returncode} {refused.stderr}")


def elf_files(root):
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                if not os.path.islink(path) and f.read(4) == b"\x7fELF":
                    yield path


def libraries_of(elf):
    """Every shared library that the dynamic loader would map for the file."""
    found = set()
    for line in run("ldd", elf).splitlines():
        match = re.search(r"=> (/\S+)", line)
        expect("not found" not in line, f"{elf}: {line.strip()}")
        if match:
            found.add(os.path.basename(match.group(1)))
    return found


def packages_holding(libraries):
    out = subprocess.run(["dpkg-query", "-S"] + [f"*/{lib}" for lib in sorted(libraries)],
                         capture_output=True, text=True).stdout
    holders = {}
    for line in out.splitlines():
        packages, path = line.split(": ", 1)
        for package in packages.split(", "):
            holders.setdefault(os.path.basename(path), set()).add(package.split(":")[0])
    return holders


def names_in(relation_field):
    """Package names of a Depends-like field, every alternative of every group."""
    names = set()
    for group in relation_field.split(","):
        for alternative in group.split("|"):
            name = alternative.strip().split(" ")[0].split(":")[0]
            if name:
                names.add(name)
    return names


def closure(depends):
    """The packages that Depends brings in, following the installed packages' own relations."""
    graph = {}
    fields = "${Package}\t${Depends}, ${Pre-Depends}\t${Provides}\n"
    for line in run("dpkg-query", "-W", "-f", fields).splitlines():
        package, relations, provides = line.split("\t")
        graph.setdefault(package, set()).update(names_in(relations))
        for virtual in names_in(provides):
            graph.setdefault(virtual, set()).add(package)
    seen, todo = set(), list(names_in(depends))
    while todo:
        package = todo.pop()
        if package not in seen:
            seen.add(package)
            todo.extend(graph.get(package, ()))
    return seen


def check_package(build, scratch):
    run("cpack", "-G", "DEB", cwd=build)
    packages = sorted(glob.glob(os.path.join(build, "packages", "yingyan_*.deb")),
                      key=os.path.getmtime)
    expect(packages, "cpack made no package")
    package = packages[-1]
    root = os.path.join(scratch, "root")
    run("dpkg-deb", "-x", package, root)
    check_files(os.path.join(root, "usr"), build)
    check_service(os.path.join(root, "usr"), scratch)

    depends = run("dpkg-deb", "-f", package, "Depends")
    for needed in ("fonts-noto-cjk | fonts-wqy-microhei", "libqt6webenginecore6-bin",
                   "libqt6webenginewidgets6", "libsqlcipher0", "qt6-qpa-plugins",
                   "qt6-translations-l10n"):
        expect(needed in depends, f"Depends lacks {needed}: {depends}")
    description = run("dpkg-deb", "-f", package, "Description")
    expect(len(description.splitlines()) > 3, f"no real description: {description}")

    covered = closure(depends)
    for elf in elf_files(root):
        expect("not stripped" not in run("file", elf), f"not stripped: {elf}")
        libraries = libraries_of(elf)
        holders = packages_holding(libraries)
        for lib in libraries:
            expect(holders.get(lib, set()) & covered,
                   f"{os.path.relpath(elf, root)} needs {lib} ({holders.get(lib)}), "
                   f"which Depends does not bring: {depends}")


def main():
    build, scratch = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(scratch, ignore_errors=True)
    prefix = os.path.join(scratch, "prefix")
    run("cmake", "--install", build, "--prefix", prefix, "--strip")
    check_files(prefix, build)
    check_package(build, scratch)
    shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
