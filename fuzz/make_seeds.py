#!/usr/bin/python3
"""Writes the seed inputs of every fuzz target, mostly from the saved list pages.

Command line: make_seeds.py FIXTURES_DIR OUT_DIR
Writes OUT_DIR/<target>/<name> files; the first byte of an extract_posts or regex seed picks the
source (its place in the catalog order a..m, sbg).
"""

import os
import sys

SOURCES = list("abcdefghijklm") + ["sbg"]
UTF8_PAGES = set("hijm") | {"sbg"}


def write(out, target, name, data):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    fixtures, out = sys.argv[1:3]
    for index, letter in enumerate(SOURCES):
        with open(os.path.join(fixtures, "list_%s.html" % letter), "rb") as f:
            page = f.read()
        text = page if letter in UTF8_PAGES else page.decode("gb18030").encode("utf-8")
        write(out, "extract_posts", letter, bytes([index]) + page)
        write(out, "regex", letter, bytes([index]) + text)
        write(out, "decode_page", letter, page)
    write(out, "cookies", "merge",
          b"Set-Cookie: b=9; path=/; HttpOnly\r\nSet-Cookie: c=deleted\r\nX-A: 1\0"
          b"Cookie: a=1; b=2; c=3;")
    write(out, "cookies", "plain", b"Set-Cookie:sid=x y\0a=1")
    for name, text in [("dashes", "2023-5-12 10:20"), ("chinese", "2023年5月12日10时20分30秒后"),
                       ("digits", "20230512"), ("month13", "2023-13-01"),
                       ("relative", "3 分钟前"), ("clock", "12:30"), ("slashes", "99/2/28 23:59:59")]:
        write(out, "post_time", name, text.encode("utf-8"))
    for name, text in [("alnum", "HELLO WORLD"), ("bytes", "hello world"), ("numeric", "01234567"),
                       ("chinese", "测试"), ("link", "https://www.kxdao.net/thread-1-1-1.html"),
                       ("spaces", " \u3000 ")]:
        write(out, "qr", name, text.encode("utf-8"))
    write(out, "mail", "alert",
          "a@qq.com\0b@qq.com\0监控到的新的帖子：京东\0标题：京东\r\n.\r\n链接：https://a.test/1"
          .encode("utf-8"))
    write(out, "version_page", "page",
          "OV1.8O【网址#】https://h.example/doc【网址@】|新版发布|【开头】#V1.8#\n#更快#【结尾】"
          "【开头】#V1.9#\n#第一\n行#\n#第二#【结尾】".encode("utf-8"))
    write(out, "custom_definition", "two",
          '[{"name":"论坛","url":"https://bbs.example/forum-7-1.html","charset":"gbk",'
          '"kind":"regex","start_marker":"<table","end_marker":"</table>",'
          '"pattern":"<a href=\\"([^\\"]*)\\">(.*?)</a>","title_group":2,"link_group":1,'
          '"time_group":0,"interval":30,"keywords":"京东*淘宝","exclude":"过期"},'
          '{"name":"订阅","url":"https://tips.example/feed.xml","kind":"feed"},'
          '{"name":"列表","url":"https://x.example/","kind":"xpath","item_xpath":"//tr",'
          '"title_xpath":".//a","link_xpath":".//a/@href","time_xpath":".//em"}]'
          .encode("utf-8"))
    # The first byte of a custom_extract seed picks the kind (0 regex, 1 XPath, 2 feed).
    for kind, name in [(0, "custom_forum.html"), (1, "custom_forum.html"),
                       (1, "custom_relative.html"), (2, "custom_rss.xml"),
                       (2, "custom_atom.xml"), (2, "custom_feed.json")]:
        with open(os.path.join(fixtures, name), "rb") as f:
            write(out, "custom_extract", "%d_%s" % (kind, name), bytes([kind]) + f.read())
    for name, text in [("three", "Ctrl + Alt + C"), ("wide", "Ctrl\u3000+ Alt + C"),
                       ("all", "Ctrl + Shift + Alt + Win + Z"), ("f16", "f16"),
                       ("words", "Scroll Lock"), ("chinese", "Shift + 左光标"),
                       ("trailing", "Ctrl + Alt + +")]:
        write(out, "hotkey", name, text.encode("utf-8"))
    for name, text in [("start", "POST\0/api/v1/sources/活动线报/start"),
                       ("setting", "PUT\0/api/v1/settings/a监控间隔"),
                       ("custom", "GET\0/api/v1/custom/export"),
                       ("address", "GET\0[::1]:8866"), ("number", "GET\0000123"),
                       ("host", "GET\0Example.COM:443")]:
        write(out, "web_request", name, text.encode("utf-8"))


if __name__ == "__main__":
    main()
