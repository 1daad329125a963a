/*
 * Backs up and restores databases through Firebird's services manager. Backup and Restore build a
 * request block, and Start attaches, submits it and blocks until the job's output ends, passing
 * each line to the caller's callback. The service connection lasts for that one job.
 */
#include "detail/fb.h"

#include <platform/db/dberror.h>
#include <platform/db/services.h>

#include <ibase.h>

#include <memory>

namespace platform::db {

using namespace Firebird;

namespace {

// Holds the services manager attachment and detaches on every path.
struct ServiceHandle {
    IService* svc = nullptr;
    // Does nothing when attaching failed. Errors are read from the status instead of thrown, as
    // this may run during another exception; a successful detach already gives up the interface.
    ~ServiceHandle() {
        if (!svc) return;
        CheckStatusWrapper st(detail::ThreadStatus());
        svc->detach(&st);
        if (st.getState() & IStatus::STATE_ERRORS) svc->release();
    }
};

void Attach(const ConnectionSettings& settings, ServiceHandle& h) {
    // An empty database name is replaced so the parser gets some text to work on.
    const DatabaseLocation loc = ParseDatabaseName(settings.database.empty() ? std::string("x") : settings.database);
    std::string name = "service_mgr";
    // Host "srv" with port 3051 gives "srv/3051:service_mgr"; port 0 leaves "srv:service_mgr".
    if (!loc.Embedded())
        name = loc.host + (loc.port ? "/" + std::to_string(loc.port) : std::string()) + ":service_mgr";
    detail::Xpb spb(IXpbBuilder::SPB_ATTACH);
    if (!settings.user.empty()) spb.Str(isc_spb_user_name, settings.user);
    if (!settings.password.empty()) spb.Str(isc_spb_password, settings.password);
    if (loc.Embedded()) spb.Str(isc_spb_config, "Providers=Engine12");
    IProvider* provider = detail::Master()->getDispatcher();
    // Releases the provider even when attaching throws.
    struct Release { IProvider* p; ~Release() { p->release(); } } release{provider};
    h.svc = detail::Call([&](ThrowStatusWrapper* s) {
        return provider->attachServiceManager(s, name.c_str(), spb.Length(), spb.Buffer());
    });
}

// Reads the service's output until it reports the end; errors of the
// action come back through the status of these calls.
void WaitForCompletion(IService* svc, const Services::OutputLine& onLine) {
    // Each answer is the item code, a two-byte length and the text from buf + 3. The loop goes on
    // without a callback too, since reading is what waits for the job.
    const unsigned char items[] = {isc_info_svc_line};
    unsigned char buf[16384];
    for (;;) {
        detail::Call([&](ThrowStatusWrapper* s) {
            svc->query(s, 0, nullptr, sizeof items, items, sizeof buf, buf);
        });
        if (buf[0] != isc_info_svc_line) return;
        const auto len = static_cast<unsigned>(isc_portable_integer(buf + 1, 2));
        // An empty line means the end, unless the next byte says the output was cut short.
        if (len == 0 && buf[3] != isc_info_truncated) return;
        if (onLine && len > 0 && len + 3 <= sizeof buf)
            onLine(std::string(reinterpret_cast<const char*>(buf + 3), len));
    }
}

void Start(const ConnectionSettings& settings, detail::Xpb& request, const Services::OutputLine& onLine) {
    ServiceHandle h;
    Attach(settings, h);
    detail::Call([&](ThrowStatusWrapper* s) { h.svc->start(s, request.Length(), request.Buffer()); });
    WaitForCompletion(h.svc, onLine);
}

}  // namespace

// The service opens both paths, so they are names on the server's machine.
void Services::Backup(const std::string& databasePath, const std::string& backupFile, const OutputLine& onLine,
                      bool noGarbageCollect) {
    detail::Xpb req(IXpbBuilder::SPB_START);
    req.Tag(isc_action_svc_backup);
    req.Str(isc_spb_dbname, databasePath);
    req.Str(isc_spb_bkp_file, backupFile);
    if (noGarbageCollect) req.Int(isc_spb_options, isc_spb_bkp_no_garbage_collect);
    // Verbose output is what lets WaitForCompletion follow the job to its end.
    req.Tag(isc_spb_verbose);
    Start(settings_, req, onLine);
}

void Services::Restore(const std::string& backupFile, const std::string& databasePath, bool replace,
                       const OutputLine& onLine) {
    detail::Xpb req(IXpbBuilder::SPB_START);
    req.Tag(isc_action_svc_restore);
    req.Str(isc_spb_bkp_file, backupFile);
    req.Str(isc_spb_dbname, databasePath);
    // With the create option Firebird refuses to restore over an existing database; replace
    // overwrites it.
    req.Int(isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
    req.Tag(isc_spb_verbose);
    Start(settings_, req, onLine);
}

}  // namespace platform::db
