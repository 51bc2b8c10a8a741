#include "monitor/xml_document.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xpathInternals.h>

#include <climits>
#include <cstring>
#include <mutex>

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

}  // namespace

XmlDoc parse_html(std::string_view utf8_text) {
    ready_library();
    constexpr int kOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                             HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC;
    return XmlDoc(
        htmlReadMemory(utf8_text.data(), length_of(utf8_text), nullptr, "UTF-8", kOptions));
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
    return context->opLimit != 0 && context->opCount >= context->opLimit;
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
