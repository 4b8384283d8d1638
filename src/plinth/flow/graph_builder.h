// Builders of graphs in the DOT language. Names are written unquoted, with "_" for each blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Plinth::Flow {

// A whole graph, made of clusters.
class GraphBuilder {
 public:
  // `renderer` is the address of the script that draws the graph in a browser.
  explicit GraphBuilder(std::string_view renderer) : renderer(renderer) {}

  GraphBuilder& SetType(std::string graphType);
  GraphBuilder& SetName(std::string_view graphName);
  GraphBuilder& AddGraphProperty(std::string property);
  GraphBuilder& AddCluster(std::string cluster);

  // Appends the graph to what earlier calls have built, and returns it all.
  std::string Build();
  // Shows what has been built, through a page in the data folder.
  void OpenGraphInBrowser() const;

 private:
  std::string renderer;
  std::string output;
  std::string type = "strict graph";
  std::string name = "default_name";
  std::vector<std::string> graphProperties;
  std::vector<std::string> clusters;
};

// The body of one cluster.
class GraphClusterBuilder {
 public:
  using Properties = std::vector<std::string>;

  GraphClusterBuilder& SetIsDigraph(bool directed);
  GraphClusterBuilder& AddGraphProperty(const std::string& property);
  GraphClusterBuilder& AddEdge(std::string_view father, std::string_view son,
                               const Properties& properties = {});
  GraphClusterBuilder& AddNodeProperties(std::string_view node, const Properties& properties);

  std::string Build();

 private:
  std::string output;
  std::vector<std::string> clusterProperties;
  std::vector<std::string> edges;
  std::vector<std::string> nodesProperties;
  bool isDigraph = false;
};

}  // namespace Plinth::Flow
