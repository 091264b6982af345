#pragma once
// A tiny HTTP/1.1 server for tests, on 127.0.0.1 at a port the system picks, answering on its own
// thread one connection at a time (every answer closes its connection). Routes are fixed before
// the server starts; an unknown path answers 404. A route may leave out Content-Length (the body
// ends when the connection closes) or never answer at all (to run into time limits).
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace Engine::Testing {

struct HttpRoute {
  HttpRoute(int status = 200, std::string contentType = "application/octet-stream", std::string body = {})
      : status(status), contentType(std::move(contentType)), body(std::move(body)) {}
  static HttpRoute Redirect(std::string location) {
    HttpRoute route(302, "text/plain");
    route.location = std::move(location);
    return route;
  }
  static HttpRoute Silent() {
    HttpRoute route;
    route.neverAnswer = true;
    return route;
  }
  HttpRoute WithoutLength() const {
    HttpRoute route = *this;
    route.sendLength = false;
    return route;
  }

  int status;
  std::string contentType;
  std::string body;
  std::string location;  // a Location header, for redirects
  bool sendLength = true;
  bool neverAnswer = false;
};

class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::map<std::string, HttpRoute> routes);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port; }
  // "http://127.0.0.1:PORT" followed by the path.
  std::string Url(const std::string& path) const;
  // Requests read so far (whatever their path).
  int Requests() const { return requests.load(); }
  // Requests whose whole answer has been sent: what a test waits on before it looks for an effect
  // that must not come.
  int Served() const { return served.load(); }

 private:
  void Serve();
  void Answer(int connection);

  std::map<std::string, HttpRoute> routes;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<int> requests{0};
  std::atomic<int> served{0};
  std::thread thread;
};

}  // namespace Engine::Testing
