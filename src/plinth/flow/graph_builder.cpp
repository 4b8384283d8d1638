/*
 * Collects the pieces of a DOT graph through chained setters and turns them into text by plain
 * concatenation. A cluster builder's Build gives the text that AddCluster takes, and the graph
 * builder wraps each such text in a numbered subgraph. OpenGraphInBrowser reads only the text that
 * Build has left behind, so Build has to run first.
 */
#include "plinth/flow/graph_builder.h"

#include "core/text.h"
#include "engine/device/device.h"
#include "engine/device/files.h"

namespace Plinth::Flow {
namespace {

// {0} is the script's address and {1} the graph, which lands inside a double-quoted JavaScript
// string.
constexpr std::string_view kGraphPage =
    "<html><body><script src=\"{0}\"></script>"
    "<script>document.body.innerHTML += Viz(\"{1}\");</script></body></html>\n";

std::string DotName(std::string_view name) {
  // Names that differ only in a blank and an underscore become the same node: "go home" and
  // "go_home" meet.
  return Core::Replace(name, " ", "_");
}

std::string DotAttributes(const GraphClusterBuilder::Properties& properties) {
  // {"shape=box", "color=red"} gives " [shape=box,color=red]"; an empty list gives no brackets.
  return properties.empty() ? "" : " [" + Core::Join(properties, ",") + "]";
}

}  // namespace

GraphBuilder& GraphBuilder::SetType(std::string graphType) {
  type = std::move(graphType);
  return *this;
}

GraphBuilder& GraphBuilder::SetName(std::string_view graphName) {
  name = DotName(graphName);
  return *this;
}

GraphBuilder& GraphBuilder::AddGraphProperty(std::string property) {
  graphProperties.push_back(std::move(property));
  return *this;
}

GraphBuilder& GraphBuilder::AddCluster(std::string cluster) {
  clusters.push_back(std::move(cluster));
  return *this;
}

std::string GraphBuilder::Build() {
  output += type + " " + name + " {\n";
  for (const std::string& property : graphProperties) output += " " + property + ";\n";
  for (std::size_t number = 0; number < clusters.size(); ++number) {
    // Graphviz draws a box around a subgraph only when its name begins with "cluster"; the number
    // keeps the names apart.
    output += "subgraph cluster" + std::to_string(number) + " {\n" + clusters[number] + "\n }\n";
  }
  output += "}\n";
  return output;
}

void GraphBuilder::OpenGraphInBrowser() const {
  // A quoted JavaScript string cannot span lines, so line breaks go. "\r\n" is replaced first, or
  // its "\r" would stay behind.
  const std::string oneLine = Core::Replace(Core::Replace(output, "\r\n", ""), "\n", "");
  Engine::Device& device = Engine::Device::Current();
  const std::filesystem::path page = device.DataFolder() / "Temp" / "graph.html";
  Engine::WriteFileAtomically(page, Core::Format(kGraphPage, renderer, Core::Replace(oneLine, "\"", "\\\"")));
  device.OpenFile(page);
}

GraphClusterBuilder& GraphClusterBuilder::SetIsDigraph(bool directed) {
  isDigraph = directed;
  return *this;
}

GraphClusterBuilder& GraphClusterBuilder::AddGraphProperty(const std::string& property) {
  clusterProperties.push_back(" " + property + ";");
  return *this;
}

GraphClusterBuilder& GraphClusterBuilder::AddEdge(std::string_view father, std::string_view son,
                                                  const Properties& properties) {
  // The arrow is fixed when the edge is added, so SetIsDigraph has to come before the first
  // AddEdge.
  const std::string arrow = isDigraph ? " -> " : " -- ";
  edges.push_back(" " + DotName(father) + arrow + DotName(son) + DotAttributes(properties) + ";");
  return *this;
}

GraphClusterBuilder& GraphClusterBuilder::AddNodeProperties(std::string_view node,
                                                            const Properties& properties) {
  nodesProperties.push_back(DotName(node) + DotAttributes(properties) + ";");
  return *this;
}

std::string GraphClusterBuilder::Build() {
  for (const std::string& property : clusterProperties) output += " " + property + "\n";
  for (const std::string& edge : edges) output += edge + "\n";
  for (const std::string& node : nodesProperties) output += node + "\n";
  return output;
}

}  // namespace Plinth::Flow
