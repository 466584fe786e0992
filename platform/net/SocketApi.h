#pragma once

#include <cstdint>
#include <string>

// Stream sockets of the system under the names and error codes the connection code uses:
// handles, the Windows Sockets error numbers, and thin calls for the select() loops of worker
// threads. IPv4 only, as the protocol's addresses are.

using SOCKET = int;
inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;
inline constexpr std::uint32_t INADDR_NONE_VALUE = 0xFFFFFFFFu;

// Error numbers as the connection code compares and reports them.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSAHOST_NOT_FOUND = 11001;

// The error of the last failed socket call on this thread (0 after none).
int WSAGetLastError();
void WSASetLastError(int error);
// The error number for a system errno value.
int ErrnoToSocketError(int err);

// A dotted IPv4 address in network byte order, or INADDR_NONE_VALUE.
std::uint32_t ParseDottedAddress(const std::string& text);
// The dotted address, else the first IPv4 address of the host name (blocking lookup), in network
// byte order; false when the name does not resolve.
bool ResolveAddress(const std::string& host, std::uint32_t& address);

// A TCP socket, or INVALID_SOCKET (error set).
SOCKET CreateStreamSocket();
// Non-blocking on or off; false on failure (error set).
bool SetSocketNonBlocking(SOCKET s, bool nonBlocking);
// connect() to an IPv4 address (network byte order) and port (host order): 0 or SOCKET_ERROR.
// A non-blocking socket whose connection is under way fails with WSAEWOULDBLOCK.
int ConnectSocket(SOCKET s, std::uint32_t address, std::uint16_t port);
// send() without SIGPIPE / recv(): the count, or SOCKET_ERROR (WSAEWOULDBLOCK when it would block).
int SendSocket(SOCKET s, const void* data, int length);
int ReceiveSocket(SOCKET s, void* data, int length);
// The pending error of the socket (SO_ERROR) as an error number; 0 for none.
int SocketPendingError(SOCKET s);
void CloseSocket(SOCKET s);

struct SocketReadiness {
  bool readable = false;
  bool writable = false;
  bool error = false;
};
// select() on one socket for the requested directions and errors: 1 when something is ready, 0 on
// timeout, SOCKET_ERROR on failure.
int SelectSocket(SOCKET s, bool wantRead, bool wantWrite, long timeoutMicroseconds, SocketReadiness& ready);
