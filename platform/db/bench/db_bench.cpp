// 100,000 parameterised inserts in one transaction, then the rows read back
// field by field, through platform/db and through the client's raw OO API.

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/scriptrunner.h>
#include <platform/db/transaction.h>

#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>
#include <firebird/Interface.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Firebird;
using platform::sys::Currency;

constexpr int kRows = 100000;
const char* const kTable =
    "CREATE TABLE BENCH (ID INTEGER NOT NULL, NOME VARCHAR(40), VALOR NUMERIC(18,4), QUANDO TIMESTAMP);";
const char* const kInsert = "INSERT INTO BENCH (ID, NOME, VALOR, QUANDO) VALUES (?, ?, ?, ?)";
const char* const kSelect = "SELECT ID, NOME, VALOR, QUANDO FROM BENCH";

std::string Name(int i) { return "PRODUTO " + std::to_string(i); }

// A fresh database with the table, in a folder removed afterwards.
struct TempDb {
    TempDb() {
        std::string tmpl = (fs::temp_directory_path() / "mvbench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        path = (dir / "bench.fdb").string();
        platform::db::ConnectionSettings s;
        s.database = path;
        platform::db::Database db(s);
        db.Create();
        platform::db::ScriptRunner(db).Run(kTable);
    }
    ~TempDb() { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

platform::db::ConnectionSettings Settings(const std::string& path) {
    platform::db::ConnectionSettings s;
    s.database = path;
    return s;
}

void LayerInsert(const std::string& path) {
    platform::db::Database db(Settings(path));
    db.Open();
    platform::db::Transaction t(db);
    t.StartTransaction();
    platform::db::Query q(db, t);
    q.SetSQL("INSERT INTO BENCH (ID, NOME, VALOR, QUANDO) VALUES (:ID, :NOME, :VALOR, :QUANDO)");
    q.Prepare();
    auto& id = q.ParamByName("ID");
    auto& nome = q.ParamByName("NOME");
    auto& valor = q.ParamByName("VALOR");
    auto& quando = q.ParamByName("QUANDO");
    for (int i = 0; i < kRows; ++i) {
        id.SetAsInteger(i);
        nome.SetAsString(Name(i));
        valor.SetAsCurrency(Currency::FromRaw(i * 12345LL));
        quando.SetAsDateTime(46000.5 + i / 86400.0);
        q.ExecSQL();
    }
    t.Commit();
}

long long LayerRead(const std::string& path) {
    platform::db::Database db(Settings(path));
    db.Open();
    platform::db::Query q(db);
    q.SetSQL(kSelect);
    q.Open();
    auto& id = q.FieldByName("ID");
    auto& nome = q.FieldByName("NOME");
    auto& valor = q.FieldByName("VALOR");
    auto& quando = q.FieldByName("QUANDO");
    long long sink = 0;
    for (; !q.Eof(); q.Next()) {
        sink += id.AsInteger();
        sink += static_cast<long long>(nome.AsString().size());
        sink += valor.AsCurrency().Raw();
        sink += static_cast<long long>(quando.AsDateTime());
    }
    return sink;
}

// The raw API with the same statements and message layout.
struct Raw {
    explicit Raw(const std::string& path) : master(fb_get_master_interface()), st(master->getStatus()) {
        IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
        prov = master->getDispatcher();
        att = prov->attachDatabase(&st, path.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
    }
    ~Raw() {
        att->detach(&st);
        prov->release();
        st.dispose();
    }
    IMaster* master;
    ThrowStatusWrapper st;
    IProvider* prov;
    IAttachment* att;
};

void RawInsert(const std::string& path) {
    Raw r(path);
    ITransaction* tra = r.att->startTransaction(&r.st, 0, nullptr);
    IStatement* stmt = r.att->prepare(&r.st, tra, 0, kInsert, 3, 0);
    IMessageMetadata* in = stmt->getInputMetadata(&r.st);
    std::vector<unsigned char> buf(in->getMessageLength(&r.st));
    unsigned off[4], nul[4];
    for (unsigned i = 0; i < 4; ++i) {
        off[i] = in->getOffset(&r.st, i);
        nul[i] = in->getNullOffset(&r.st, i);
        std::memset(&buf[nul[i]], 0, 2);
    }
    for (int i = 0; i < kRows; ++i) {
        std::memcpy(&buf[off[0]], &i, 4);
        const std::string n = Name(i);
        const auto len = static_cast<uint16_t>(n.size());
        std::memcpy(&buf[off[1]], &len, 2);
        std::memcpy(&buf[off[1] + 2], n.data(), n.size());
        const long long v = i * 12345LL;
        std::memcpy(&buf[off[2]], &v, 8);
        const double dt = 46000.5 + i / 86400.0;
        ISC_TIMESTAMP ts{static_cast<ISC_DATE>(dt) + 15018,
                         static_cast<ISC_TIME>((dt - static_cast<int>(dt)) * 864000000.0 + 0.5)};
        std::memcpy(&buf[off[3]], &ts, sizeof ts);
        stmt->execute(&r.st, tra, in, buf.data(), nullptr, nullptr);
    }
    in->release();
    stmt->free(&r.st);
    tra->commit(&r.st);
}

long long RawRead(const std::string& path) {
    Raw r(path);
    ITransaction* tra = r.att->startTransaction(&r.st, 0, nullptr);
    IStatement* stmt = r.att->prepare(&r.st, tra, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* out = stmt->getOutputMetadata(&r.st);
    std::vector<unsigned char> buf(out->getMessageLength(&r.st));
    unsigned off[4], nul[4];
    for (unsigned i = 0; i < 4; ++i) {
        off[i] = out->getOffset(&r.st, i);
        nul[i] = out->getNullOffset(&r.st, i);
    }
    IResultSet* rs = stmt->openCursor(&r.st, tra, nullptr, nullptr, out, 0);
    long long sink = 0;
    auto isNull = [&](int i) { int16_t n; std::memcpy(&n, &buf[nul[i]], 2); return n != 0; };
    while (rs->fetchNext(&r.st, buf.data()) == IStatus::RESULT_OK) {
        int id = 0;
        if (!isNull(0)) std::memcpy(&id, &buf[off[0]], 4);
        std::string nome;
        if (!isNull(1)) {
            uint16_t len;
            std::memcpy(&len, &buf[off[1]], 2);
            nome.assign(reinterpret_cast<const char*>(&buf[off[1] + 2]), len);
        }
        long long valor = 0;
        if (!isNull(2)) std::memcpy(&valor, &buf[off[2]], 8);
        double quando = 0;
        if (!isNull(3)) {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, &buf[off[3]], sizeof ts);
            quando = ts.timestamp_date - 15018 + ts.timestamp_time / 864000000.0;
        }
        sink += id + static_cast<long long>(nome.size()) + valor + static_cast<long long>(quando);
    }
    rs->close(&r.st);
    out->release();
    stmt->free(&r.st);
    tra->commit(&r.st);
    return sink;
}

template <void (*Insert)(const std::string&)>
void BM_Insert(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<TempDb>();
        state.ResumeTiming();
        Insert(db->path);
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// One filled database for every read run, so runs can be repeated and
// interleaved (--benchmark_repetitions=10 --benchmark_enable_random_interleaving=true):
// the machine's noise is larger than the difference measured.
const TempDb& ReadDb() {
    static const std::unique_ptr<TempDb> db = [] {
        auto d = std::make_unique<TempDb>();
        RawInsert(d->path);
        return d;
    }();
    return *db;
}

template <long long (*Read)(const std::string&)>
void BM_Read(benchmark::State& state) {
    const TempDb& db = ReadDb();
    for (auto _ : state) benchmark::DoNotOptimize(Read(db.path));
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_Insert<RawInsert>)->Name("Insert100k/raw")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Insert<LayerInsert>)->Name("Insert100k/platform_db")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Read<RawRead>)->Name("Read100k/raw")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Read<LayerRead>)->Name("Read100k/platform_db")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

MV_BENCHMARK_MAIN()
