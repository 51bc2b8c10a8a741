#include "alerts/push_message.h"

#include <algorithm>
#include <functional>

#include "core/source_label.h"

namespace yy {

namespace {

std::string post_heading(const PushPost& post) {
    return source_label(post.source) + post.title;
}

std::string html_escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Markdown would take brackets and parentheses in a title or link as its own syntax.
std::string markdown_escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::string_view("\\`*_[]()<>#").find(c) != std::string_view::npos) {
            out += '\\';
        }
        out += c;
    }
    return out;
}

std::string markdown_link(std::string_view link) {
    std::string out;
    for (char c : link) {
        if (c == '(' || c == ')') {
            out += c == '(' ? "%28" : "%29";
        } else {
            out += c;
        }
    }
    return out;
}

// Markdown joins single line breaks into one paragraph; a notice's lines stay apart.
std::string markdown_lines(std::string_view text) {
    std::string out;
    for (char c : markdown_escaped(text)) {
        out += c;
        if (c == '\n') {
            out += '\n';
        }
    }
    return out;
}

std::string plain_post(const PushPost& post) {
    return "来源：" + post.source + "\n帖子标题：" + post.title + "\n发帖时间：" + post.time +
           "\n帖子链接：" + post.link + "\n";
}

std::string markdown_post(const PushPost& post) {
    std::string block = "**" + markdown_escaped(post_heading(post)) + "**\n\n发帖时间：" +
                        markdown_escaped(post.time) + "\n\n";
    if (openable_link(post.link)) {
        block += "[打开帖子](" + markdown_link(post.link) + ")\n\n";
    } else {
        block += "帖子链接：" + markdown_escaped(post.link) + "\n\n";
    }
    return block;
}

std::string html_post(const PushPost& post) {
    std::string block = "<b>" + html_escaped(post_heading(post)) + "</b>\n发帖时间：" +
                        html_escaped(post.time) + "\n";
    if (openable_link(post.link)) {
        block += "<a href=\"" + html_escaped(post.link) + "\">打开帖子</a>\n";
    } else {
        block += "帖子链接：" + html_escaped(post.link) + "\n";
    }
    return block + "\n";
}

// Whole blocks while they fit, `gap` between two, then a line that tells how many were left out.
std::string fitted(const PushMessage& message, std::size_t max_bytes,
                   const std::function<std::string(const PushPost&)>& block,
                   const std::function<std::string(std::string_view)>& escape,
                   std::string_view gap = {}) {
    if (message.posts.empty()) {
        return cut_chars(escape(message.text), max_bytes / 4);
    }
    std::string body;
    for (std::size_t i = 0; i < message.posts.size(); ++i) {
        std::string next = (i == 0 ? "" : std::string(gap)) + block(message.posts[i]);
        const std::string rest = "……另有" + std::to_string(message.posts.size() - i) + "条";
        const bool last = i + 1 == message.posts.size();
        if (body.size() + next.size() + (last ? 0 : rest.size()) > max_bytes) {
            return body.empty() ? cut_chars(next, max_bytes / 4) : body + rest;
        }
        body += next;
    }
    return body;
}

}  // namespace

std::vector<PushMessage> pass_pushes(const std::vector<PushPost>& posts) {
    std::vector<PushMessage> pushes;
    if (posts.size() > kPushBurst) {
        std::string title =
            source_label(posts.front().source) + std::to_string(posts.size()) + "条新线报";
        pushes.push_back(PushMessage{std::move(title), posts, {}, {}});
        return pushes;
    }
    for (const PushPost& post : posts) {
        pushes.push_back(PushMessage{post_heading(post), {post}, {}, {}});
    }
    return pushes;
}

PushMessage notice_push(const SourceNotice& notice) {
    // Notices share their text with the mail, which ends its lines with CR LF; phones want LF.
    std::string text = notice.body;
    std::erase(text, '\r');
    return PushMessage{notice.subject, {}, std::move(text), notice.source};
}

bool openable_link(std::string_view link) {
    const bool scheme = link.starts_with("http://") || link.starts_with("https://");
    return scheme && std::none_of(link.begin(), link.end(), [](char c) {
               return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
           });
}

std::string single_link(const PushMessage& message) {
    if (message.posts.size() == 1 && openable_link(message.posts.front().link)) {
        return message.posts.front().link;
    }
    return {};
}

std::string cut_chars(std::string_view text, std::size_t max_chars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts_char = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts_char && chars++ == max_chars) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

std::string plain_body(const PushMessage& message, std::size_t max_bytes) {
    // Without a blank line the posts' lines would run into each other.
    return fitted(
        message, max_bytes, plain_post, [](std::string_view t) { return std::string(t); }, "\n");
}

std::string markdown_body(const PushMessage& message, std::size_t max_bytes) {
    return fitted(message, max_bytes, markdown_post, markdown_lines);
}

std::string html_body(const PushMessage& message, std::size_t max_bytes) {
    return fitted(message, max_bytes, html_post, html_escaped);
}

}  // namespace yy
