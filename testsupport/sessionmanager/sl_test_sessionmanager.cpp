// A desktop session manager for the tests, on libSM's server side. It listens on a local ICE
// socket, prints "address <network id>" once ready, then takes one command a line on standard
// input and prints what its one client does, a line each, on standard output:
//   save <local|global|both> <shutdown 0|1> <none|errors|any>   a save request
//   cancelled                                                    the logout was cancelled
//   die                                                          the session ends
//   cut                                                          the connection breaks
//   quit
// Events: registered, interact-request, interact-done cancel=N, save-done success=N,
// phase2-request, closed. A client asking to interact is let at once.

#include <X11/SM/SMlib.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The one client, seen at two levels. accept() sets the ICE connection first, and newClient() the
// session client when its messages are processed in the main loop. Both are cleared together, so a
// command that finds sClient set may also flush sConnection.
SmsConn sClient = nullptr;
IceConn sConnection = nullptr;

void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    // Standard output to a pipe is buffered in blocks; without the flush a test would wait for a
    // line that is still held here.
    std::fflush(stdout);
}

void freeProperties(int count, SmProp **properties)
{
    // libSM hands over the properties and the array that holds them, so both are freed.
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

Status registerClient(SmsConn connection, SmPointer, char *previousId)
{
    // An id from an earlier session is dropped and a new one made, so a client that reconnects is
    // registered like a new one. The pointer is null when the client sent none, which free()
    // accepts.
    std::free(previousId);
    char *id = SmsGenerateClientID(connection);
    const Status status = SmsRegisterClientReply(connection, id);
    std::free(id);
    say("registered");
    return status;
}

void interactRequest(SmsConn connection, SmPointer, int)
{
    say("interact-request");
    SmsInteract(connection);
}

void interactDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    say("interact-done cancel=" + std::to_string(cancelShutdown ? 1 : 0));
}

// A save that the client itself asks for is left without an answer: saves start only from the
// commands on standard input.
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool)
{
}

void saveYourselfPhase2Request(SmsConn connection, SmPointer)
{
    say("phase2-request");
    // With a single client there are no others whose first phase must end before.
    SmsSaveYourselfPhase2(connection);
}

void saveYourselfDone(SmsConn, SmPointer, Bool success)
{
    say("save-done success=" + std::to_string(success ? 1 : 0));
}

void closeConnection(SmsConn connection, SmPointer, int count, char **reasons)
{
    SmFreeReasons(count, reasons);
    say("closed");
    // Fetched before SmsCleanUp(), which frees the session connection it is read from. With the
    // negotiation off, the close does not ask the client for its consent first.
    IceConn ice = SmsGetIceConnection(connection);
    SmsCleanUp(connection);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    sClient = nullptr;
    sConnection = nullptr;
}

void setProperties(SmsConn, SmPointer, int count, SmProp **properties)
{
    freeProperties(count, properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn connection, SmPointer)
{
    // setProperties() keeps nothing, so the answer is an empty list.
    SmsReturnProperties(connection, 0, nullptr);
}

Status newClient(SmsConn connection, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **)
{
    // Called by libSM when a client opens the session protocol. The mask tells it which callbacks
    // are filled in, so an entry added below needs its bit above as well; returning 1 accepts the
    // client.
    sClient = connection;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
        | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
        | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
        | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// Only local clients of this machine reach the socket: no authentication is asked of them.
Bool acceptLocalClient(char *)
{
    return True;
}

void accept(IceListenObj listener)
{
    IceAcceptStatus accepted;
    IceConn connection = IceAcceptConnection(listener, &accepted);
    if (!connection)
        return;
    IceConnectStatus status;
    // The ICE handshake takes several messages, and commands on standard input wait until it is
    // over. If the client goes away meanwhile, the status is still pending after the break, and
    // the connection is closed below.
    while ((status = IceConnectionStatus(connection)) == IceConnectPending) {
        if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError)
            break;
    }
    if (status != IceConnectAccepted) {
        IceCloseConnection(connection);
        return;
    }
    sConnection = connection;
}

int interactStyle(const std::string &word)
{
    if (word == "any")
        return SmInteractStyleAny;
    if (word == "errors")
        return SmInteractStyleErrors;
    // A word that is not known counts as "none"; saveType() falls back to local in the same way.
    return SmInteractStyleNone;
}

int saveType(const std::string &word)
{
    if (word == "global")
        return SmSaveGlobal;
    if (word == "both")
        return SmSaveBoth;
    return SmSaveLocal;
}

// False once the manager is to end.
bool command(const std::string &line)
{
    // %15s leaves room for the closing zero in 16 characters. "save both 1 any" fills three fields
    // and asks for a save of both kinds with shutdown and free interaction; a line with fewer
    // fields matches nothing below and is ignored.
    char type[16] = {}, style[16] = {};
    int shutdown = 0;
    if (std::sscanf(line.c_str(), "save %15s %d %15s", type, &shutdown, style) == 3) {
        if (sClient) {
            SmsSaveYourself(sClient, saveType(type), shutdown ? True : False, interactStyle(style), False);
            // Sends what is still buffered before the main loop goes back to sleep in poll().
            IceFlush(sConnection);
        }
        return true;
    }
    if (line == "cancelled") {
        if (sClient) {
            SmsShutdownCancelled(sClient);
            IceFlush(sConnection);
        }
        return true;
    }
    if (line == "die") {
        if (sClient) {
            SmsDie(sClient);
            IceFlush(sConnection);
        }
        return true;
    }
    if (line == "cut") {
        // The manager goes away without a word: the client reads the end of its connection.
        if (sConnection)
            ::shutdown(IceConnectionNumber(sConnection), SHUT_RDWR);
        say("cut");
        std::fflush(stdout);
        // Ends without exit handlers and without flushing the streams, so the output has to be out
        // by now.
        std::_Exit(0);
    }
    // Lines that are not known are ignored and the manager goes on.
    return line != "quit";
}

} // namespace

int main()
{
    char error[256] = {};
    // Has to come before the listening starts: it registers the session protocol and newClient()
    // with the ICE library.
    if (!SmsInitialize("sl-test-sm", "1.0", newClient, nullptr, acceptLocalClient, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj *listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    std::string address;
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], acceptLocalClient);
        // The string begins with its transport, as in "local/host:path". It belongs to the caller
        // and is freed once copied.
        char *id = IceGetListenConnectionString(listeners[i]);
        const std::string text = id ? id : "";
        std::free(id);
        // The local socket only: no other transport is offered to the client.
        if (text.rfind("local/", 0) == 0 && address.empty()) {
            address = text;
            local.push_back(listeners[i]);
        }
    }
    if (address.empty()) {
        std::fprintf(stderr, "no local transport to listen on\n");
        return 1;
    }
    // The sockets already listen, so a client may connect as soon as this line is read.
    say("address " + address);

    // Input that has not reached its line end yet: after "die\nqu" is read, "die" is run and "qu"
    // waits for the rest.
    std::string pending;
    for (;;) {
        // Built anew each turn, as the connection comes and goes. The order is fixed: standard
        // input at 0, the listeners from 1, and the connection, if there is one, last.
        std::vector<pollfd> watched;
        watched.push_back({STDIN_FILENO, POLLIN, 0});
        for (IceListenObj listener : local)
            watched.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
        if (sConnection)
            watched.push_back({IceConnectionNumber(sConnection), POLLIN, 0});
        // An interrupted wait leaves nothing to look at, so the turn starts again.
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents) {
            char buffer[512];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            // The end of the input ends the manager too, so it does not outlive a test that closed
            // its side.
            if (got <= 0)
                return 0;
            pending.append(buffer, size_t(got));
            std::string::size_type end;
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!command(line))
                    return 0;
            }
        }
        for (size_t i = 0; i < local.size(); ++i) {
            if (watched[1 + i].revents & POLLIN)
                accept(local[i]);
        }
        // accept() may have set sConnection just now, after the list was built, and the last entry
        // would then be a listener. The size tells: with one listener it is 2 without a connection
        // and 3 with it.
        if (sConnection && watched.size() > 1 + local.size() && watched.back().revents) {
            // The client went away without a closing message. closeConnection() handles the
            // orderly end, and both print the same event, so a test sees "closed" either way.
            if (IceProcessMessages(sConnection, nullptr, nullptr) == IceProcessMessagesIOError) {
                say("closed");
                IceSetShutdownNegotiation(sConnection, False);
                IceCloseConnection(sConnection);
                sConnection = nullptr;
                sClient = nullptr;
            }
        }
    }
}
