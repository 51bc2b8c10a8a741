#include "monitor/xml_document.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <system_error>

#include "core/thread_clock.h"
#include "monitor/html_text.h"
#include "monitor/xml_references.h"

namespace yy {

namespace {

// About a second of work on a slow machine: a list page's XPaths need a small fraction of it.
constexpr unsigned long kXPathOperationLimit = 20'000'000;

void ready_library() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

void ignore_error(void*, xmlErrorPtr) {}

int length_of(std::string_view text) {
    return text.size() > INT_MAX ? INT_MAX : static_cast<int>(text.size());
}

constexpr int kHtmlOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                             HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC;

// Counts the nodes as the tree builder's handlers make them, and stops the reading past the
// limit; from then on nothing reaches the builder.
struct NodeCount {
    htmlSAXHandler builder;
    std::size_t limit = 0;
    std::size_t nodes = 0;
    // Character data that follows character data of its kind joins that node.
    enum class Last { other, text, cdata } last = Last::other;
    bool exceeded = false;
};

NodeCount& count_of(void* parser) {
    return *static_cast<NodeCount*>(static_cast<htmlParserCtxtPtr>(parser)->_private);
}

// False once past the limit.
bool add_nodes(void* parser, std::size_t nodes, NodeCount::Last kind = NodeCount::Last::other) {
    NodeCount& count = count_of(parser);
    if (count.exceeded) {
        return false;
    }
    count.nodes += kind != NodeCount::Last::other && kind == count.last ? 0 : nodes;
    count.last = kind;
    if (count.nodes > count.limit) {
        count.exceeded = true;
        xmlStopParser(static_cast<htmlParserCtxtPtr>(parser));
    }
    return !count.exceeded;
}

void counted_start(void* parser, const xmlChar* name, const xmlChar** attributes) {
    std::size_t nodes = 1;
    for (const xmlChar** at = attributes; at != nullptr && *at != nullptr; at += 2) {
        ++nodes;
    }
    if (add_nodes(parser, nodes)) {
        count_of(parser).builder.startElement(parser, name, attributes);
    }
}

void counted_end(void* parser, const xmlChar* name) {
    if (add_nodes(parser, 0)) {
        count_of(parser).builder.endElement(parser, name);
    }
}

void counted_characters(void* parser, const xmlChar* text, int length) {
    if (add_nodes(parser, 1, NodeCount::Last::text)) {
        count_of(parser).builder.characters(parser, text, length);
    }
}

void counted_cdata(void* parser, const xmlChar* text, int length) {
    if (add_nodes(parser, 1, NodeCount::Last::cdata)) {
        count_of(parser).builder.cdataBlock(parser, text, length);
    }
}

void counted_comment(void* parser, const xmlChar* text) {
    if (add_nodes(parser, 1)) {
        count_of(parser).builder.comment(parser, text);
    }
}

void counted_instruction(void* parser, const xmlChar* target, const xmlChar* data) {
    if (add_nodes(parser, 1)) {
        count_of(parser).builder.processingInstruction(parser, target, data);
    }
}

struct ParserFree {
    void operator()(htmlParserCtxtPtr parser) const { htmlFreeParserCtxt(parser); }
};

}  // namespace

XmlDoc parse_html(std::string_view utf8_text) {
    ready_library();
    return XmlDoc(
        htmlReadMemory(utf8_text.data(), length_of(utf8_text), nullptr, "UTF-8", kHtmlOptions));
}

XmlDoc parse_html(std::string_view utf8_text, std::size_t max_nodes, bool& too_many) {
    ready_library();
    too_many = false;
    const std::unique_ptr<htmlParserCtxt, ParserFree> parser(htmlNewParserCtxt());
    if (!parser || parser->sax == nullptr) {
        return nullptr;
    }
    htmlSAXHandler& handlers = *parser->sax;
    NodeCount count{handlers, max_nodes};
    // Handlers the builder leaves out stay out.
    const auto counted = [](auto builder, auto counter) { return builder ? counter : nullptr; };
    handlers.startElement = counted(handlers.startElement, counted_start);
    handlers.endElement = counted(handlers.endElement, counted_end);
    handlers.characters = counted(handlers.characters, counted_characters);
    handlers.cdataBlock = counted(handlers.cdataBlock, counted_cdata);
    handlers.comment = counted(handlers.comment, counted_comment);
    handlers.processingInstruction = counted(handlers.processingInstruction, counted_instruction);
    parser->_private = &count;
    XmlDoc doc(htmlCtxtReadMemory(parser.get(), utf8_text.data(), length_of(utf8_text), nullptr,
                                  "UTF-8", kHtmlOptions));
    too_many = count.exceeded;
    return too_many ? nullptr : std::move(doc);
}

XmlDoc parse_xml(std::string_view utf8_text) {
    ready_library();
    constexpr int kOptions = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR |
                             XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;
    const std::string text = with_numeric_references(utf8_text);
    return XmlDoc(xmlReadMemory(text.data(), length_of(text), nullptr, "UTF-8", kOptions));
}

XPathContext bounded_xpath_context(xmlDoc* doc) {
    XPathContext context(xmlXPathNewContext(doc));
    if (context) {
        context->opLimit = kXPathOperationLimit;
        context->error = ignore_error;
    }
    return context;
}

XPathExpression compile_xpath(xmlXPathContext* context, const std::string& expression) {
    return XPathExpression(
        xmlXPathCtxtCompile(context, reinterpret_cast<const xmlChar*>(expression.c_str())));
}

bool xpath_limit_hit(const xmlXPathContext* context) {
    // An XPathTimeBound lowers the limit from its own thread.
    const unsigned long limit = __atomic_load_n(&context->opLimit, __ATOMIC_RELAXED);
    return limit != 0 && context->opCount >= limit;
}

namespace {

// Waits shorter than this would only spin while a starved thread catches up with its budget.
constexpr std::chrono::milliseconds kShortestWait{10};

}  // namespace

XPathTimeBound::XPathTimeBound(xmlXPathContext* context, std::chrono::nanoseconds budget) {
    const clockid_t clock = this_thread_clock();
    const std::chrono::nanoseconds until = clock_now(clock) + budget;
    try {
        watcher_ = std::thread([this, context, clock, until] { watch(context, clock, until); });
    } catch (const std::system_error&) {
        // Without a thread to spare the operation count still bounds the work.
    }
}

XPathTimeBound::~XPathTimeBound() {
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    finished_.notify_one();
    if (watcher_.joinable()) {
        watcher_.join();
    }
}

void XPathTimeBound::watch(xmlXPathContext* context, clockid_t clock,
                           std::chrono::nanoseconds until) {
    std::unique_lock lock(mutex_);
    // A thread spends its processor time no faster than time passes, so waiting for the rest of
    // the budget never waits past it.
    for (auto now = clock_now(clock); now < until; now = clock_now(clock)) {
        const auto rest = std::max<std::chrono::nanoseconds>(until - now, kShortestWait);
        if (finished_.wait_for(lock, rest, [this] { return done_; })) {
            return;
        }
    }
    // The smallest limit there is: the next operation libxml2 counts ends the evaluation.
    __atomic_store_n(&context->opLimit, 1UL, __ATOMIC_RELAXED);
}

namespace {

void append_piece(const xmlNode* node, std::string& out) {
    if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) &&
        node->content != nullptr) {
        out += reinterpret_cast<const char*>(node->content);
    } else if (node->type == XML_ENTITY_REF_NODE) {
        if (const htmlEntityDesc* entity = htmlEntityLookup(node->name)) {
            append_utf8(out, char32_t(entity->value));
        }
    }
}

}  // namespace

const xmlNode* next_below(const xmlNode* node, const xmlNode* top) {
    if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
        return node->children;
    }
    while (node != top && node->next == nullptr) {
        node = node->parent;
    }
    return node == top ? nullptr : node->next;
}

std::string node_text(const xmlNode* node) {
    std::string out;
    if (node == nullptr) {
        return out;
    }
    if (node->type != XML_ELEMENT_NODE && node->type != XML_ATTRIBUTE_NODE) {
        append_piece(node, out);
        return out;
    }
    for (const xmlNode* at = node->children; at != nullptr; at = next_below(at, node)) {
        append_piece(at, out);
    }
    return out;
}

std::string attribute_text(const xmlNode* node, const char* name) {
    for (const xmlAttr* attribute = node->properties; attribute != nullptr;
         attribute = attribute->next) {
        if (std::strcmp(reinterpret_cast<const char*>(attribute->name), name) == 0) {
            return node_text(reinterpret_cast<const xmlNode*>(attribute));
        }
    }
    return {};
}

bool is_element(const xmlNode* node, std::string_view name, const char* namespace_uri) {
    if (node == nullptr || node->type != XML_ELEMENT_NODE ||
        name != reinterpret_cast<const char*>(node->name)) {
        return false;
    }
    if (namespace_uri == nullptr) {
        return node->ns == nullptr;
    }
    return node->ns != nullptr && node->ns->href != nullptr &&
           std::strcmp(reinterpret_cast<const char*>(node->ns->href), namespace_uri) == 0;
}

}  // namespace yy
