/*
 * Turns the text of a feed page into RawPosts. read_feed looks at the first character after a byte
 * order mark and blanks: "{" leads to the JSON reader, anything else to the XML reader. The XML
 * reader picks the dialect from the root element's name and namespace, then read_items walks the
 * tree and has rss_item or atom_entry build a post from each matching element. Both readers hand
 * their posts to RawPosts::keep, stop when it returns false, and set a reason when the document is
 * no feed or holds no items.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "monitor/custom_kinds.h"
#include "monitor/html_text.h"
#include "monitor/xml_document.h"
#include "web/bounded_json.h"
#include "web/http_request.h"
#include "web/url_resolve.h"

namespace yy {

namespace {

constexpr const char* kAtom = "http://www.w3.org/2005/Atom";
constexpr const char* kAtom03 = "http://purl.org/atom/ns#";
// RSS 2.0 has no namespace, but early copies of it were written in one of these.
constexpr std::array<const char*, 3> kRss2Namespaces = {nullptr, "http://backend.userland.com/rss2",
                                                        "http://blogs.law.harvard.edu/tech/rss"};
// The items of an RDF feed: RSS 1.0's, and RSS 0.90's.
constexpr std::array<const char*, 2> kRdfItemNamespaces = {
    "http://purl.org/rss/1.0/", "http://my.netscape.com/rdf/simple/0.9/"};
constexpr const char* kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr const char* kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::array<std::string_view, 2> kJsonFeedVersions = {"https://jsonfeed.org/version/",
                                                               "http://jsonfeed.org/version/"};
constexpr std::string_view kAlternateIri = "http://www.iana.org/assignments/relation/alternate";

// The "{" test in read_feed sees only the first character, and an XML declaration is valid only at
// the very start, so leading bytes must go. The mark is looked for once, before the blanks; one
// that follows a blank stays. The result is a view into the caller's text.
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

// Null stands for "no namespace" throughout this file. Otherwise the pointer belongs to the
// document and is valid only as long as it is.
const char* namespace_of(const xmlNode* node) {
    return node->ns != nullptr ? reinterpret_cast<const char*>(node->ns->href) : nullptr;
}

// Looks at direct children only, so a title inside an item nested in this one is not taken for
// this one's. The parent must not be null.
const xmlNode* child(const xmlNode* parent, std::string_view name, const char* namespace_uri) {
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (is_element(node, name, namespace_uri)) {
            return node;
        }
    }
    return nullptr;
}

// A missing child reaches node_text as null, so node_text has to accept null.
std::string child_text(const xmlNode* parent, std::string_view name, const char* namespace_uri) {
    return node_text(child(parent, name, namespace_uri));
}

// Text that is HTML: its tags removed, then its references decoded.
std::string html_to_text(const std::string& html) {
    // The order matters: in "a &lt;b&gt; c" the references spell out visible text. Decoded first,
    // they would become a tag and be stripped.
    return decode_html_entities(strip_tags(html));
}

// An Atom text construct: type="text" (the default) is plain text, "html" escaped HTML, "xhtml"
// a div whose text is meant. Atom 0.3 named media types: "text/html" (escaped) is HTML.
std::string atom_text(const xmlNode* element) {
    if (element == nullptr) {
        return {};
    }
    const std::string type = attribute_text(element, "type");
    // The comparison is exact; any other type, "HTML" in capitals included, is read as plain text.
    const bool html = type == "html" || type == "text/html";
    return html ? html_to_text(node_text(element)) : node_text(element);
}

// Compares the namespace address, not the prefix. An ordinary attribute called "base" has no
// namespace and fails the null test, which also keeps null away from strcmp.
bool is_xml_base(const xmlAttr* attribute) {
    return std::strcmp(reinterpret_cast<const char*>(attribute->name), "base") == 0 &&
           attribute->ns != nullptr && attribute->ns->href != nullptr &&
           std::strcmp(reinterpret_cast<const char*>(attribute->ns->href),
                       reinterpret_cast<const char*>(XML_XML_NAMESPACE)) == 0;
}

// What a link in the element resolves against (XML Base): the page's address with the xml:base
// of each element from the root down to this one resolved in turn; empty when none has one.
std::string xml_base(const xmlNode* element, std::string_view page_url) {
    std::vector<std::string> bases;  // the innermost first
    // The climb ends at the document node, which is a parent but not an element.
    for (const xmlNode* node = element; node != nullptr && node->type == XML_ELEMENT_NODE;
         node = node->parent) {
        for (const xmlAttr* attribute = node->properties; attribute != nullptr;
             attribute = attribute->next) {
            if (is_xml_base(attribute)) {
                // libxml2 gives xmlAttr and xmlNode the same leading fields, which is what allows
                // an attribute to be read through a node pointer.
                bases.push_back(node_text(reinterpret_cast<const xmlNode*>(attribute)));
                break;
            }
        }
    }
    if (bases.empty()) {
        return {};
    }
    std::string base(page_url);
    // Outermost first, since each base is relative to the one around it. With "/blog/" on the root
    // and "posts/" on the entry, the list is {"posts/", "/blog/"}; read backwards it gives /blog/
    // on the page's host, then /blog/posts/.
    for (auto at = bases.rbegin(); at != bases.rend(); ++at) {
        base = resolve_url(base, written_url(*at));
    }
    return base;
}

// RSS says nothing of its titles' type; feeds write them as HTML ("&amp;amp;", "<b>"), and so
// do JSON Feeds.
RawPost rss_item(const xmlNode* item, std::string_view page_url) {
    // The children are looked up in the item's own namespace, so one function serves RSS 2.0
    // without a namespace and the RDF feeds with theirs.
    const char* namespace_uri = namespace_of(item);
    const xmlNode* title = child(item, "title", namespace_uri);
    const xmlNode* link = child(item, "link", namespace_uri);
    RawPost post{
        html_to_text(node_text(title != nullptr ? title : child(item, "title", kDublinCore))),
        node_text(link), child_text(item, "pubDate", namespace_uri)};
    // The guid stands in only when the link's text is empty. A missing isPermaLink counts as true,
    // as RSS 2.0 defines it; only the exact value "false" rules the guid out. link then moves to
    // the guid, so that the base below comes from the element that supplied the address.
    if (const xmlNode* guid = child(item, "guid", namespace_uri);
        post.link.empty() && guid != nullptr && attribute_text(guid, "isPermaLink") != "false") {
        post.link = node_text(guid);
        link = guid;
    }
    if (post.time.empty()) {
        post.time = child_text(item, "date", kDublinCore);
    }
    post.base = link != nullptr ? xml_base(link, page_url) : std::string();
    return post;
}

bool is_alternate(std::string_view rel) {
    return rel.empty() || rel == "alternate" || rel == kAlternateIri;
}

// rel="alternate" (or no rel) names the entry's page; the first link when none does.
const xmlNode* atom_link(const xmlNode* entry) {
    // With rel "self" then "alternate" the second link is returned; with "self" then "enclosure"
    // it is the first.
    const xmlNode* first = nullptr;
    for (const xmlNode* node = entry->children; node != nullptr; node = node->next) {
        if (!is_element(node, "link", namespace_of(entry))) {
            continue;
        }
        if (is_alternate(attribute_text(node, "rel"))) {
            return node;
        }
        first = first != nullptr ? first : node;
    }
    return first;
}

// The names of an entry's times in each version of Atom.
struct AtomTimes {
    const char* published;
    const char* updated;
};

// Unlike RSS, the address is in the link's href attribute, not in its text. The updated time is
// used only when the published one is missing or empty.
RawPost atom_entry(const xmlNode* entry, const AtomTimes& times, std::string_view page_url) {
    const char* namespace_uri = namespace_of(entry);
    std::string time = child_text(entry, times.published, namespace_uri);
    const xmlNode* link = atom_link(entry);
    return {atom_text(child(entry, "title", namespace_uri)),
            link != nullptr ? attribute_text(link, "href") : std::string(),
            time.empty() ? child_text(entry, times.updated, namespace_uri) : time,
            link != nullptr ? xml_base(link, page_url) : std::string()};
}

// Items anywhere below the root: where a feed left a tag open (a bare "<br>" in a description),
// the repaired tree holds the next items inside the previous one.
template <typename IsItem, typename Read>
void read_items(const xmlNode* root, IsItem is_item, Read read, RawPosts& raw) {
    for (const xmlNode* node = root->children; node != nullptr; node = next_below(node, root)) {
        // keep returns true for a post without a title or link, which it merely counts, so the
        // walk goes on; false means the page's share is full.
        if (is_item(node) && !raw.keep(read(node))) {
            return;
        }
    }
}

template <std::size_t N>
bool is_element_in(const xmlNode* node, std::string_view name,
                   const std::array<const char*, N>& namespaces) {
    // Passing the node's own namespace makes this a test of the name alone; the namespace is
    // compared with the list below.
    if (node == nullptr || !is_element(node, name, namespace_of(node))) {
        return false;
    }
    const char* found = namespace_of(node);
    return std::ranges::any_of(namespaces, [found](const char* namespace_uri) {
        // strcmp cannot take null, so "no namespace" matches only a null entry in the list.
        return found == nullptr || namespace_uri == nullptr
                   ? found == namespace_uri
                   : std::strcmp(found, namespace_uri) == 0;
    });
}

RawPosts read_xml_feed(std::string_view text, std::string_view page_url) {
    RawPosts raw;
    // doc owns the tree, so the node pointers below are good only until this function returns; the
    // posts hold their own strings.
    const XmlDoc doc = parse_xml(text);
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    const auto rss = [page_url](const xmlNode* item) { return rss_item(item, page_url); };
    const auto atom = [page_url](const AtomTimes& times) {
        return
            [page_url, times](const xmlNode* entry) { return atom_entry(entry, times, page_url); };
    };
    // The predicate keeps a reference to the array, which must outlive the walk; both arrays
    // passed below are file constants.
    const auto item_in = [root](const auto& namespaces) {
        return
            [&namespaces](const xmlNode* node) { return is_element_in(node, "item", namespaces); };
    };
    const auto entry_in = [](const char* namespace_uri) {
        return [namespace_uri](const xmlNode* node) {
            return is_element(node, "entry", namespace_uri);
        };
    };
    // A null root fails here and goes on to is_element, which therefore has to accept null.
    if (is_element_in(root, "rss", kRss2Namespaces)) {
        read_items(root, item_in(kRss2Namespaces), rss, raw);
    } else if (is_element(root, "RDF", kRdf)) {
        read_items(root, item_in(kRdfItemNamespaces), rss, raw);
    } else if (is_element(root, "feed", kAtom)) {
        read_items(root, entry_in(kAtom), atom({"published", "updated"}), raw);
    } else if (is_element(root, "feed", kAtom03)) {
        read_items(root, entry_in(kAtom03), atom({"issued", "modified"}), raw);
    } else {
        raw.reason = kReasonNotFeed;
        return raw;
    }
    // When items were found but all lacked a title or link, the reason stays empty, since "no
    // items" would be untrue.
    if (raw.posts.empty() && raw.incomplete == 0) {
        raw.reason = kReasonNoItems;
    }
    return raw;
}

// A member of another type, such as a number or null, counts as absent; get would throw on it.
std::string string_member(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

std::string first_string_member(const nlohmann::json& object, const char* key,
                                const char* fallback) {
    std::string value = string_member(object, key);
    return value.empty() ? string_member(object, fallback) : value;
}

bool is_json_feed_version(const std::string& version) {
    return std::ranges::any_of(kJsonFeedVersions,
                               [&](std::string_view known) { return version.starts_with(known); });
}

RawPosts read_json_feed(std::string_view text) {
    RawPosts raw;
    const nlohmann::json feed = read_bounded_json(text, HttpRequest::kMaxAnswerBytes).value;
    // The order of the tests matters: indexing a const object with an absent key is undefined in
    // nlohmann::json, so contains must come before feed["items"].
    const bool is_feed = feed.is_object() && is_json_feed_version(string_member(feed, "version")) &&
                         feed.contains("items") && feed["items"].is_array();
    if (!is_feed) {
        raw.reason = kReasonNotFeed;
        return raw;
    }
    for (const nlohmann::json& item : feed["items"]) {
        // An entry that is not an object is skipped without being counted, so an array of bare
        // strings ends as "no items". base stays empty, which leaves the links to the page's base.
        if (item.is_object() &&
            !raw.keep({html_to_text(string_member(item, "title")),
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

RawPosts read_feed(const PageText& page, std::string_view page_url) {
    const std::string_view text = without_bom_and_blanks(page.text());
    return text.starts_with('{') ? read_json_feed(text) : read_xml_feed(text, page_url);
}

}  // namespace yy
