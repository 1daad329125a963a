// Importing a supplier's NF-e of 5, 50 and 500 lines on the embedded engine: reading
// the signed XML, matching every line, verifying the signature and writing
// header, lines, stock and payables in one transaction.
//
// The floor, timed in the same run on an equal fresh database: the same
// inserts and updates (header, the lines, their stock moves, the payables
// and the closing update) through the client's raw statements, each
// prepared once, and one commit. Counter "ratio" is import / floor, each
// at its fastest run (a forced write stalled by other work on the machine
// says nothing of either); "floor_ms" is the floor's fastest run; "ms" the
// import's, with its growth against the smaller notes ("x_1x", "x_anterior").
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <backoffice/purchases/importacao_service.h>
#include <platform/sys/testing/tamanhos.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/db/detail/fb.h>

#include "compras_fixture.h"
#include "nota_fornecedor.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace backoffice::purchases;
using namespace Firebird;
using Clock = std::chrono::steady_clock;

// One statement of the floor: prepared once, its input message filled by
// position in the types the engine described.
class RawStatement {
public:
    // The statement keeps a reference to the status and the transaction pointer, so both must
    // outlive it. The column layout is read once here and serves every later setter and Exec.
    RawStatement(IAttachment* att, ITransaction* tra, ThrowStatusWrapper& st, const char* sql)
        : st_(st), tra_(tra) {
        stmt_ = att->prepare(&st_, tra, 0, sql, 3, 0);
        in_ = stmt_->getInputMetadata(&st_);
        // The buffer has the exact message length the engine reported. Zero filling also leaves
        // every null indicator at 0, which means not null.
        buf_.assign(in_->getMessageLength(&st_), 0);
        // The lowest bit of a Firebird type code only marks the column as nullable. It is cleared
        // so the setters can compare against SQL_VARYING, SQL_LONG and the others directly.
        for (unsigned i = 0; i < in_->getCount(&st_); ++i)
            cols_.push_back({in_->getType(&st_, i) & ~1u, in_->getScale(&st_, i), in_->getLength(&st_, i),
                             in_->getOffset(&st_, i), in_->getNullOffset(&st_, i)});
    }
    // Freeing goes through st_, so this must run before the status wrapper is disposed of.
    ~RawStatement() {
        in_->release();
        stmt_->free(&st_);
    }
    RawStatement& Int(unsigned i, std::int64_t v) { return Scaled(i, v, 0); }
    // Raw() is a whole number with four decimals implied, hence the 4: 12.5 arrives as 125000.
    RawStatement& Cur(unsigned i, platform::sys::Currency v) { return Scaled(i, v.Raw(), 4); }
    RawStatement& Null(unsigned i) {
        // A negative indicator makes the engine ignore the value bytes, so they can stay as they
        // are.
        const std::int16_t n = -1;
        std::memcpy(&buf_[cols_[i].nul], &n, 2);
        return *this;
    }
    // The text is copied whole, so it must fit the length the column was described with.
    RawStatement& Str(unsigned i, const std::string& s) {
        const Col& c = NotNull(i);
        if (c.type == SQL_VARYING) {
            // A VARYING value is a two-byte length followed by the bytes, with no padding.
            const auto n = static_cast<std::uint16_t>(s.size());
            std::memcpy(&buf_[c.off], &n, 2);
            std::memcpy(&buf_[c.off + 2], s.data(), s.size());
        } else {
            // A fixed-length column has no length prefix, so the rest of its width has to be
            // blanks rather than bytes from the previous row.
            std::memset(&buf_[c.off], ' ', c.len);
            std::memcpy(&buf_[c.off], s.data(), s.size());
        }
        return *this;
    }
    RawStatement& Date(unsigned i, double dt) {
        const Col& c = NotNull(i);
        // ISC_DATE counts days from 17 November 1858, and 15018 is the distance from there to 30
        // December 1899, day zero of dt. The cast drops the time of day: 45000.75 becomes 45000 +
        // 15018 = 60018.
        const ISC_DATE d = static_cast<ISC_DATE>(dt) + 15018;
        std::memcpy(&buf_[c.off], &d, sizeof d);
        return *this;
    }
    // The message is not cleared afterwards, so a parameter that is not set again keeps its value
    // for the next row. No output message is passed because these statements return no rows.
    void Exec() { stmt_->execute(&st_, tra_, in_, buf_.data(), nullptr, nullptr); }

private:
    struct Col {
        unsigned type;
        int scale;
        unsigned len, off, nul;
    };
    // Every value setter passes through here, so a column set to null for one row stops being null
    // once it gets a value.
    const Col& NotNull(unsigned i) {
        std::memset(&buf_[cols_[i].nul], 0, 2);
        return cols_[i];
    }
    // v carries `places` decimals; the column takes -scale of them.
    RawStatement& Scaled(unsigned i, std::int64_t v, int places) {
        const Col& c = NotNull(i);
        // Surplus decimals are dropped one per pass, with halves going away from zero. 12.3456
        // into a column of scale -2 goes 123456, 12346, 1235, which is 12.35.
        for (int p = places; p > -c.scale; --p) v = (v + (v >= 0 ? 5 : -5)) / 10;
        // Missing decimals are added as zeros: the integer 3 for a column of scale -2 is stored as
        // 300.
        for (int p = places; p < -c.scale; ++p) v *= 10;
        if (c.type == SQL_DOUBLE) {
            double d = static_cast<double>(v);
            for (int p = 0; p < places; ++p) d /= 10;
            std::memcpy(&buf_[c.off], &d, sizeof d);
        } else if (c.type == SQL_LONG) {
            // The number of bytes written must match the column's type, because the next field or
            // indicator may follow directly in the message.
            const auto x = static_cast<std::int32_t>(v);
            std::memcpy(&buf_[c.off], &x, sizeof x);
        } else if (c.type == SQL_SHORT) {
            const auto x = static_cast<std::int16_t>(v);
            std::memcpy(&buf_[c.off], &x, sizeof x);
        } else {
            std::memcpy(&buf_[c.off], &v, sizeof v);
        }
        return *this;
    }
    ThrowStatusWrapper& st_;
    ITransaction* tra_;
    IStatement* stmt_ = nullptr;
    IMessageMetadata* in_ = nullptr;
    std::vector<unsigned char> buf_;
    std::vector<Col> cols_;
};

// The writes of a save of `d`, raw.
void GravaCru(platform::db::Database& db, const DadosNotaXml& d, int codFor) {
    // This wrapper turns an engine error into an exception, so no call below checks a result.
    ThrowStatusWrapper st(platform::db::detail::Master()->getStatus());
    IAttachment* att = db.Handle().att;
    // All the statements share this one transaction, so the commit at the end covers every write.
    ITransaction* tra = att->startTransaction(&st, 0, nullptr);
    {
        // The block makes the statements free themselves before the commit and before the status
        // they refer to is disposed of.
        const NotaXml& n = d.nota;
        // A fixed key is enough because the caller passes a newly created database.
        const int codEnt = 1;
        RawStatement ent(att, tra, st,
                         "INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAEMI_ENT, DATAENT_ENT, COD_FOR, TOTAL_ENT,"
                         " ACRES_ENT, DESC_ENT, FRETE_ENT, ICMSFRETE_ENT, TIPO_ENT, NUMNF_ENT, SERIE_ENT,"
                         " BASE_SUB_TRIB, VALOR_ICMS_SUB, TOTAL_PRODUTOS, VALOR_PIS, VALOR_COFINS, FRETE_INCLUSO,"
                         " ICMS_SUB_INCLUSO, CUSTO_SEM_DESCONTO, CODIFICACAO_FISCAL, CODIGO_ES, CHAVE_NFE,"
                         " CODIGO_ESTADO, BC_ICMS, VL_ICMS, VL_IPI, VL_SEG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0,"
                         " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Indexes count the question marks, not the columns. ICMSFRETE_ENT is a literal 0 in the
        // SQL, so TIPO_ENT is parameter 9 although it is the eleventh column.
        ent.Int(0, codEnt).Int(1, 1).Date(2, n.emissao).Date(3, n.entrada).Int(4, codFor).Cur(5, n.total);
        ent.Cur(6, n.acrescimo).Cur(7, n.desconto).Cur(8, n.frete).Str(9, n.tipoEnt).Str(10, n.numero);
        ent.Str(11, n.serie).Cur(12, n.baseSub).Cur(13, n.icmsSub).Cur(14, n.produtos).Cur(15, n.pis);
        ent.Cur(16, n.cofins).Str(17, "N").Str(18, "N").Str(19, "N").Str(20, n.modelo).Int(21, 1);
        ent.Str(22, n.chave).Str(23, std::to_string(n.codigoEstado)).Cur(24, n.baseIcms).Cur(25, n.icms);
        ent.Cur(26, n.ipi).Cur(27, n.seguro).Exec();

        RawStatement item(att, tra, st,
                          "INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, QTDUND_ENT, QTD_PRO,"
                          " VALOR_UNIT_PRO, CUSTO, VALOR_TOTAL, VALOR_DESCONTO, PERC_DESC, VALOR_ACRESCIMO,"
                          " PERC_ACRES, CODIGO_LOCAL_ESTOQUE, COD_CFOP, COD_GRP, PERC_ICMS, CST, PERC_BCR, PERC_ST,"
                          " BASE_CALCULO, VALOR_ICMS, VALOR_SUB_TRIBUTARIA, BC_ST, VALOR_IPI, VALOR_PIS,"
                          " VALOR_COFINS, PERC_IPI, CST_IPI, CST_PIS, CST_COFINS, ALIQ_PIS, ALIQ_COFINS) VALUES"
                          " (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                          " ?, ?, ?, ?)");
        RawStatement estoque(att, tra, st, "EXECUTE PROCEDURE SP_ATUALIZA_ESTOQUE(?, ?, ?, 1)");
        for (const LinhaXml& l : d.linhas) {
            // Converts the supplier's units to stock units: 3 boxes with a factor of 12 give 36.
            // The line stores both quantities, while the stock procedure gets only the converted
            // one.
            const platform::sys::Currency qtd = l.fator * l.quant;
            item.Int(0, codEnt).Int(1, 1).Int(2, l.seq).Int(3, l.codLocal).Cur(4, l.quant).Cur(5, qtd);
            // The three literals after PERC_DESC take no index, so COD_CFOP follows it directly as
            // parameter 11.
            item.Cur(6, l.unit).Cur(7, l.unit).Cur(8, l.total).Cur(9, l.desconto).Cur(10, {}).Int(11, 1102);
            item.Int(12, 91).Cur(13, l.aliqIcms).Str(14, "000").Cur(15, l.pRedBc).Cur(16, l.aliqSt);
            item.Cur(17, l.bc).Cur(18, l.icms).Cur(19, l.valorSt).Cur(20, l.bcSt).Cur(21, l.valorIpi);
            item.Cur(22, l.pisValor).Cur(23, l.cofinsValor).Cur(24, l.aliqIpi).Str(25, "49").Str(26, "50");
            item.Str(27, "50").Cur(28, l.pisAliq).Cur(29, l.cofinsAliq).Exec();
            estoque.Int(0, 1).Int(1, l.codLocal).Cur(2, qtd).Exec();
        }

        RawStatement conta(att, tra, st,
                           "INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, DATA_CTP, COD_FOR,"
                           " TIPO_DOC_CTP, NUM_DOC_CTP, VALOR_CTP, DTVENCTO_CTP, COD_ENTRADA, COD_CLASSIFICACAO,"
                           " DUPLICATA_PENDENTE) VALUES (?, ?, ?, ?, ?, 'NOTA DE ENTRADA', ?, ?, ?, ?, 1, 'S')");
        // The counter serves as both key and instalment number, starting at 1. A note without
        // instalments prepares the insert but never executes it.
        int seq = 0;
        for (const DuplicataXml& dup : d.duplicatas) {
            ++seq;
            conta.Int(0, seq).Int(1, seq).Int(2, 1).Date(3, n.entrada).Int(4, codFor).Str(5, n.numero);
            conta.Cur(6, dup.valor).Date(7, dup.vencimento).Int(8, codEnt).Exec();
        }

        // The values equal those already inserted in the header; this second write is repeated for
        // its cost, as part of the floor.
        RawStatement fecha(att, tra, st,
                           "UPDATE ENTRADAS SET BC_ICMS = ?, VL_ICMS = ?, BASE_SUB_TRIB = ?, VALOR_ICMS_SUB = ?,"
                           " VL_IPI = ?, VALOR_PIS = ?, VALOR_COFINS = ?, DESC_ENT = ?, TOTAL_PRODUTOS = ?,"
                           " TOTAL_ENT = ? WHERE COD_ENT = ?");
        fecha.Cur(0, n.baseIcms).Cur(1, n.icms).Cur(2, n.baseSub).Cur(3, n.icmsSub).Cur(4, n.ipi).Cur(5, n.pis);
        fecha.Cur(6, n.cofins).Cur(7, n.desconto).Cur(8, n.produtos).Cur(9, n.total).Int(10, codEnt).Exec();
    }
    tra->commit(&st);
    st.dispose();
}

double Segundos(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void ImportaLinhas(benchmark::State& state) {
    const std::string xml = backoffice::purchases::testing::NotaFornecedor(static_cast<int>(state.range(0)), 3);
    // Starting values far above any real run, so the first measurement replaces them.
    double importa = 1e9, piso = 1e9;
    for (auto _ : state) {
        // Declared outside the inner block because the floor writes the same note and supplier
        // code that the import read and matched.
        DadosNotaXml lida;
        int codFor = 0;
        {
            db::testing::TempDatabase tdb;
            backoffice::purchases::testing::ComprasBanco(tdb).Cadastros();
            // The clock starts once the database and its registers exist, so only reading,
            // matching, verifying and saving are timed.
            const auto t0 = Clock::now();
            fiscal::nfe::TOrviNFe nfe;
            nfe.NotasFiscais.LoadFromString(xml);
            DadosNotaXml d = CarregaDadosNota(nfe.NotasFiscais[0].NFe, platform::sys::Date());
            ImportacaoService s(tdb.Db(), 1);
            // The note is signed under the test authority, as the tests trust it.
            s.DefineConfianca({platform::cert::testing::TestPki::shared().caCert.string(), {}});
            // An unmatched line would mean the run did not do the work being measured.
            if (!s.Processa(d, codFor).empty()) state.SkipWithError("lines left without a product");
            benchmark::DoNotOptimize(s.Salva(d, xml, codFor, 1));
            const auto t1 = Clock::now();
            importa = std::min(importa, Segundos(t0, t1));
            // Only the import's time is reported for the iteration; the floor reaches the results
            // through the counters alone.
            state.SetIterationTime(Segundos(t0, t1));
            // Copied after t1 was taken, so the copy is not charged to the import.
            lida = d;
        }
        // The floor gets its own database with the same registers, since the import has already
        // filled the first one.
        db::testing::TempDatabase tdb;
        backoffice::purchases::testing::ComprasBanco(tdb).Cadastros();
        const auto t0 = Clock::now();
        GravaCru(tdb.Db(), lida, codFor);
        piso = std::min(piso, Segundos(t0, Clock::now()));
    }
    state.counters["floor_ms"] = piso * 1e3;
    // Both are the fastest of their runs, which may come from different iterations: 30 ms against
    // 20 ms gives 1.5.
    state.counters["ratio"] = importa / piso;
    platform::sys::testing::Tamanhos(state, "importacao", importa * 1e3);
}
// The iteration count is fixed, so each size has eight imports and eight floors to take the
// fastest from. UseManualTime is what makes the library use the SetIterationTime values.
BENCHMARK(ImportaLinhas)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(8)->UseManualTime();

}  // namespace

MV_BENCHMARK_MAIN()
