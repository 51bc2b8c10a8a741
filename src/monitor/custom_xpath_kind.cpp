#include <libxml/xpathInternals.h>

#include <chrono>
#include <cstddef>

#include "monitor/custom_kinds.h"
#include "monitor/html_text.h"
#include "monitor/xml_document.h"

namespace yy {

namespace {

// A page's XPaths together may take a second of processor time (a list page's take milliseconds),
// and a page read for them holds no more nodes than libxml2 merges in about a second when a set of
// all of them meets another: a list page of a few hundred KB holds well under that.
constexpr std::chrono::seconds kXPathTimeBudget{1};
constexpr std::size_t kMaxXPathNodes = 50'000;

// The compiled XPaths of a recipe; time may be null (the posts have no time).
struct RecipePaths {
    XPathExpression item, title, link, time;

    bool compiled(const CustomRecipe& recipe) const {
        return item && title && link && (time || recipe.time_xpath.empty());
    }
};

// The string value of the expression at the node: of the first node it selects, or the string,
// number or truth it gives.
std::string value_at(xmlXPathContext* context, xmlXPathCompExpr* expression, xmlNode* node) {
    if (expression == nullptr) {
        return {};
    }
    context->node = node;
    const XPathObject result(xmlXPathCompiledEval(expression, context));
    if (!result) {
        return {};
    }
    xmlChar* text = xmlXPathCastToString(result.get());
    std::string value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return value;
}

}  // namespace

RawPosts read_xpath_kind(const CustomRecipe& recipe, const PageText& page) {
    RawPosts raw;
    bool too_many_nodes = false;
    const std::optional<std::string> c1_mapped = with_c1_references_as_windows_1252(page.text());
    const XmlDoc doc =
        parse_html(c1_mapped ? *c1_mapped : page.text(), kMaxXPathNodes, too_many_nodes);
    // Without a document the XPaths are still compiled, to tell a fault in them first.
    const XPathContext context = bounded_xpath_context(doc.get());
    if (!context) {
        raw.reason = kReasonNoElement;
        return raw;
    }
    const RecipePaths paths{
        compile_xpath(context.get(), recipe.item_xpath),
        compile_xpath(context.get(), recipe.title_xpath),
        compile_xpath(context.get(), recipe.link_xpath),
        recipe.time_xpath.empty() ? nullptr : compile_xpath(context.get(), recipe.time_xpath)};
    if (!paths.compiled(recipe)) {
        raw.reason = kReasonBadXPath;
        return raw;
    }
    if (too_many_nodes) {
        raw.reason = kReasonTooManyNodes;
        raw.limit_hit = true;
        return raw;
    }
    if (!doc) {
        raw.reason = kReasonNoElement;
        return raw;
    }
    {
        const XPathTimeBound time_bound(context.get(), kXPathTimeBudget);
        context->node = reinterpret_cast<xmlNode*>(doc.get());
        const XPathObject items(xmlXPathCompiledEval(paths.item.get(), context.get()));
        const xmlNodeSet* nodes =
            items && items->type == XPATH_NODESET ? items->nodesetval : nullptr;
        const int count = nodes != nullptr ? nodes->nodeNr : 0;
        for (int i = 0; i < count && !xpath_limit_hit(context.get()); ++i) {
            xmlNode* item = nodes->nodeTab[i];
            if (!raw.keep({value_at(context.get(), paths.title.get(), item),
                           value_at(context.get(), paths.link.get(), item),
                           value_at(context.get(), paths.time.get(), item)})) {
                break;
            }
        }
    }
    raw.limit_hit = raw.limit_hit || xpath_limit_hit(context.get());
    if (raw.posts.empty() && raw.incomplete == 0) {
        raw.reason = raw.limit_hit ? kReasonXPathLimit : kReasonNoElement;
    }
    return raw;
}

}  // namespace yy
