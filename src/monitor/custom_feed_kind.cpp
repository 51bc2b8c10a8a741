#include <nlohmann/json.hpp>

#include "monitor/custom_kinds.h"
#include "monitor/html_text.h"
#include "monitor/xml_document.h"
#include "web/bounded_json.h"
#include "web/http_request.h"

namespace yy {

namespace {

constexpr const char* kAtom = "http://www.w3.org/2005/Atom";
constexpr const char* kRss1 = "http://purl.org/rss/1.0/";
constexpr const char* kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr const char* kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kJsonFeedVersion = "https://jsonfeed.org/version/";

std::string_view without_bom_and_blanks(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n')) {
        text.remove_prefix(1);
    }
    return text;
}

const xmlNode* child(const xmlNode* parent, std::string_view name, const char* namespace_uri) {
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (is_element(node, name, namespace_uri)) {
            return node;
        }
    }
    return nullptr;
}

std::string child_text(const xmlNode* parent, std::string_view name, const char* namespace_uri) {
    return node_text(child(parent, name, namespace_uri));
}

// Feed titles are text meant for display; some carry escaped markup ("&amp;amp;", "<b>").
std::string display_title(const std::string& text) {
    return decode_html_entities(strip_tags(text));
}

RawPost rss_item(const xmlNode* item, const char* namespace_uri) {
    RawPost post{display_title(child_text(item, "title", namespace_uri)),
                 child_text(item, "link", namespace_uri),
                 child_text(item, "pubDate", namespace_uri)};
    if (const xmlNode* guid = child(item, "guid", namespace_uri);
        post.link.empty() && guid != nullptr && attribute_text(guid, "isPermaLink") != "false") {
        post.link = node_text(guid);
    }
    if (post.time.empty()) {
        post.time = child_text(item, "date", kDublinCore);
    }
    return post;
}

// rel="alternate" (or no rel) names the entry's page; the first link when none does.
std::string atom_link(const xmlNode* entry) {
    std::string first;
    for (const xmlNode* node = entry->children; node != nullptr; node = node->next) {
        if (!is_element(node, "link", kAtom)) {
            continue;
        }
        const std::string rel = attribute_text(node, "rel");
        if (rel.empty() || rel == "alternate") {
            return attribute_text(node, "href");
        }
        if (first.empty()) {
            first = attribute_text(node, "href");
        }
    }
    return first;
}

RawPost atom_entry(const xmlNode* entry) {
    std::string time = child_text(entry, "published", kAtom);
    return {display_title(child_text(entry, "title", kAtom)), atom_link(entry),
            time.empty() ? child_text(entry, "updated", kAtom) : time};
}

// Items anywhere below the root: where a feed left a tag open (a bare "<br>" in a description),
// the repaired tree holds the next items inside the previous one.
void read_items(const xmlNode* root, std::string_view name, const char* namespace_uri,
                RawPost (*read)(const xmlNode*, const char*), RawPosts& raw) {
    for (const xmlNode* node = root->children; node != nullptr; node = next_below(node, root)) {
        if (is_element(node, name, namespace_uri) && !raw.keep(read(node, namespace_uri))) {
            return;
        }
    }
}

RawPosts read_xml_feed(std::string_view text) {
    RawPosts raw;
    const XmlDoc doc = parse_xml(text);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (is_element(root, "rss", nullptr)) {
        read_items(root, "item", nullptr, rss_item, raw);
    } else if (is_element(root, "RDF", kRdf)) {
        read_items(root, "item", kRss1, rss_item, raw);
    } else if (is_element(root, "feed", kAtom)) {
        read_items(
            root, "entry", kAtom,
            [](const xmlNode* entry, const char*) { return atom_entry(entry); }, raw);
    } else {
        raw.reason = kReasonNotFeed;
        return raw;
    }
    if (raw.posts.empty() && raw.incomplete == 0) {
        raw.reason = kReasonNoItems;
    }
    return raw;
}

std::string string_member(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

std::string first_string_member(const nlohmann::json& object, const char* key,
                                const char* fallback) {
    std::string value = string_member(object, key);
    return value.empty() ? string_member(object, fallback) : value;
}

RawPosts read_json_feed(std::string_view text) {
    RawPosts raw;
    const nlohmann::json feed = read_bounded_json(text, HttpRequest::kMaxAnswerBytes).value;
    const bool is_feed = feed.is_object() &&
                         string_member(feed, "version").starts_with(kJsonFeedVersion) &&
                         feed.contains("items") && feed["items"].is_array();
    if (!is_feed) {
        raw.reason = kReasonNotFeed;
        return raw;
    }
    for (const nlohmann::json& item : feed["items"]) {
        if (item.is_object() &&
            !raw.keep({display_title(string_member(item, "title")),
                       first_string_member(item, "url", "external_url"),
                       first_string_member(item, "date_published", "date_modified")})) {
            break;
        }
    }
    if (raw.posts.empty() && raw.incomplete == 0) {
        raw.reason = kReasonNoItems;
    }
    return raw;
}

}  // namespace

RawPosts read_feed(const PageText& page) {
    const std::string_view text = without_bom_and_blanks(page.text());
    return text.starts_with('{') ? read_json_feed(text) : read_xml_feed(text);
}

}  // namespace yy
