#pragma once
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace yy {

// Owners of libxml2's objects, and the two ways we let it parse outside text: neither ever
// reaches the network, loads a DTD or substitutes entities, so a page cannot make the parser
// read files or grow without bound.

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct XPathContextFree {
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct XPathExpressionFree {
    void operator()(xmlXPathCompExpr* expression) const { xmlXPathFreeCompExpr(expression); }
};
struct XPathObjectFree {
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;
using XPathContext = std::unique_ptr<xmlXPathContext, XPathContextFree>;
using XPathExpression = std::unique_ptr<xmlXPathCompExpr, XPathExpressionFree>;
using XPathObject = std::unique_ptr<xmlXPathObject, XPathObjectFree>;

// Broken markup is repaired as a browser would; null only when nothing could be read.
XmlDoc parse_html(std::string_view utf8_text);
// The same, but the reading stops once the page has made more than `max_nodes` nodes (elements,
// attributes, texts and the rest), which gives null and sets `too_many`.
XmlDoc parse_html(std::string_view utf8_text, std::size_t max_nodes, bool& too_many);
// Null when the text is not XML at all; small faults (a stray '&') are repaired.
XmlDoc parse_xml(std::string_view utf8_text);

// A context over the document whose evaluations together stop after a bounded amount of work,
// and which reports its faults to nobody (the caller reads the result).
XPathContext bounded_xpath_context(xmlDoc* doc);
// Compiled in the context; null when the expression is not XPath.
XPathExpression compile_xpath(xmlXPathContext* context, const std::string& expression);
// Whether an evaluation in the context stopped at the work bound, or at an XPathTimeBound.
bool xpath_limit_hit(const xmlXPathContext* context);

// Stops every evaluation in the context once the thread that made it has spent `budget` of
// processor time from then on; it takes effect at the next operation libxml2 counts. The count
// alone bounds no time: libxml2 leaves out its merging of node-sets, which grows with the square
// of the sets, and string values, a whole page each for "/".
class XPathTimeBound {
  public:
    XPathTimeBound(xmlXPathContext* context, std::chrono::nanoseconds budget);
    ~XPathTimeBound();
    XPathTimeBound(const XPathTimeBound&) = delete;
    XPathTimeBound& operator=(const XPathTimeBound&) = delete;

  private:
    void watch(xmlXPathContext* context, clockid_t clock, std::chrono::nanoseconds until);

    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread watcher_;
};

// The text of an element, attribute or text node: its text and CDATA pieces in order. Entity
// references count as the HTML character they name, or nothing; they are never expanded.
std::string node_text(const xmlNode* node);

// The next node in document order below `top` (start with top's first child), or null past the
// last; without recursion, as a repaired page may nest deeper than a thread's stack allows.
const xmlNode* next_below(const xmlNode* node, const xmlNode* top);

// The value of the attribute, or "" without one.
std::string attribute_text(const xmlNode* node, const char* name);

// The element's local name, and whether it is in the namespace (null = no namespace).
bool is_element(const xmlNode* node, std::string_view name, const char* namespace_uri);

}  // namespace yy
