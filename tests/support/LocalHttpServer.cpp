/*
 * Answers HTTP requests from a background thread that accepts a connection, reads it up to the end
 * of its headers, looks the path up in the route map and sends the route back. Waits for input are
 * cut into short polls, so the stopping flag raised by the destructor is noticed even when no
 * client ever writes. The counters are atomic because the owner reads them while the server thread
 * raises them.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace Engine::Testing {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Waits up to 50 ms for the socket; false once the server is stopping.
bool WaitReadable(int socket, const std::atomic<bool>& stopping) {
  while (!stopping.load()) {
    pollfd fd{socket, POLLIN, 0};
    // A timeout (0) or an interrupted poll goes round again, so the wait has no limit of its own;
    // the 50 ms only bounds how late a stop is noticed.
    const int ready = poll(&fd, 1, 50);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

void SendAll(int socket, const std::string& data, const std::atomic<bool>& stopping) {
  size_t sent = 0;
  while (sent < data.size() && !stopping.load()) {
    // send may take only part of the data, hence the running offset. MSG_NOSIGNAL turns a write to
    // a closed connection into an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the client went away (an aborted download)
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::map<std::string, HttpRoute> routes) : routes(std::move(routes)) {
  listener = socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 8) != 0) {
    close(listener);
    throw std::runtime_error("bind or listen failed");
  }
  socklen_t length = sizeof(address);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  // Started last, when the listener and the port are set: an exception thrown above then leaves no
  // running thread behind.
  thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  // The order matters: the flag ends the loop, the join waits for it, and only then may the
  // listener close, since the thread polls it until the end.
  stopping = true;
  if (thread.joinable()) thread.join();
  close(listener);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LocalHttpServer::Serve() {
  while (WaitReadable(listener, stopping)) {
    const int connection = accept(listener, nullptr, nullptr);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

void LocalHttpServer::Answer(int connection) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (!WaitReadable(connection, stopping)) return;
    const ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  ++requests;
  // "GET /path HTTP/1.1"
  const size_t start = request.find(' ') + 1;
  // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, so the path is "/a". A query
  // string would stay part of the key.
  const std::string path = request.substr(start, request.find(' ', start) - start);
  const auto found = routes.find(path);
  const HttpRoute route = found != routes.end() ? found->second : HttpRoute{404, "text/plain", "not found"};
  if (route.neverAnswer) {
    // Holds the connection until the client closes it or the server stops; no other connection is
    // accepted meanwhile, and served is not raised.
    while (WaitReadable(connection, stopping))
      if (recv(connection, buffer, sizeof(buffer), 0) <= 0) return;
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
  head += "Content-Type: " + route.contentType + "\r\nConnection: close\r\n";
  if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
  if (route.sendLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  head += "\r\n";
  SendAll(connection, head, stopping);
  SendAll(connection, route.body, stopping);
  // Ends the sending side, which tells the client where a body without Content-Length stops.
  shutdown(connection, SHUT_WR);
  ++served;
}

}  // namespace Engine::Testing
