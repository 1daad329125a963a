// Speed of the checks and messages around sending: the business-rule check
// of a 990-item NF-e, an envEvento batch of 20 correction letters and a
// distribution answer of 50 documents (gzip + Base64).
#include <benchmark/benchmark.h>
#include <platform/db/testing/bench_main.h>

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/distdfeint.h>
#include <fiscal/dfe/gzip.h>
#include <fiscal/nfe/events/eventonfe.h>
#include <fiscal/nfe/rules/validarregras.h>
#include <platform/cert/crypto.h>
#include <platform/sys/datetime.h>

#include <string>

namespace {

using namespace fiscal::nfe;
using platform::sys::Currency;

// Times three jobs on fixed data: checking the rules of a large invoice, generating the XML of an
// event batch and reading a distribution answer. Each benchmark prepares its input before the
// timed loop, so only the work under test is measured. The key below is shared by the invoice, the
// events and the summaries.
const std::string kChave = "35240511222333000181550010000010011123456787";

void NFe990(TNFe& n) {
  n.infNFe.Versao = 4.00;
  n.Ide.modelo = 55;
  n.Ide.nNF = 1001;
  n.Ide.cNF = 10293847;
  n.Ide.serie = 1;
  n.Ide.cMunFG = 3550308;
  n.Ide.dEmi = platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0);
  n.Ide.tpAmb = taHomologacao;
  n.Emit.CNPJCPF = "11222333000181";
  n.Emit.EnderEmit.cMun = 3550308;
  n.Emit.EnderEmit.UF = "SP";
  n.Emit.IE = "110042490114";
  n.Dest.CNPJCPF = "33000167000101";
  n.Dest.xNome = "CLIENTE";
  n.Dest.EnderDest.xLgr = "RUA";
  n.Dest.EnderDest.cMun = 3550308;
  n.Dest.EnderDest.UF = "SP";
  n.infNFe.ID = "NFe" + kChave;
  // The totals grow with the items so that they agree with them: 990 items of 1.99 give vProd and
  // vBC of 1970.10, and 990 times 0.36 gives vICMS of 356.40. The 0.36 is 18% of 1.99, or 0.3582,
  // rounded.
  for (int i = 1; i <= 990; ++i) {
    TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = i;
    d.Prod.NCM = "22030000";
    d.Prod.CFOP = "5102";
    d.Prod.cEAN = "SEM GTIN";
    d.Prod.cEANTrib = "SEM GTIN";
    d.Prod.vProd = Currency::FromString("1.99");
    d.Imposto.ICMS.CST = cst00;
    d.Imposto.ICMS.vBC = Currency::FromString("1.99");
    d.Imposto.ICMS.pICMS = Currency(18);
    d.Imposto.ICMS.vICMS = Currency::FromString("0.36");
    n.Total.ICMSTot.vProd += d.Prod.vProd;
    n.Total.ICMSTot.vBC += d.Imposto.ICMS.vBC;
    n.Total.ICMSTot.vICMS += d.Imposto.ICMS.vICMS;
  }
  n.Total.ICMSTot.vNF = n.Total.ICMSTot.vProd;
  n.pag.New().vPag = n.Total.ICMSTot.vNF;
}

void Regras990Itens(benchmark::State& state) {
  TNFe n;
  NFe990(n);
  // One minute after the issue time, as a day has 1440 minutes: 14:31 for an invoice of 14:30. A
  // fixed time keeps the result independent of the day the benchmark runs.
  const auto agora = n.Ide.dEmi + 1.0 / 1440;
  for (auto _ : state) {
    // A new validator per pass keeps results of one pass out of the next; its construction is part
    // of the measured time.
    TNFeValidarRegras v(n);
    v.setAmbiente(taHomologacao);
    v.setCodigoUF(35);
    benchmark::DoNotOptimize(v.Validar(agora));
  }
  state.SetItemsProcessed(state.iterations() * 990);
}
BENCHMARK(Regras990Itens)->Unit(benchmark::kMicrosecond);

void EnvEvento20(benchmark::State& state) {
  TEventoNFe w;
  w.Versao = "1.00";
  w.idLote = 1;
  for (int i = 1; i <= 20; ++i) {
    TInfEventoCollectionItem& e = w.Evento.New();
    e.InfEvento.tpEvento = teCCe;
    e.InfEvento.chNFe = kChave;
    // The events share one key, so the sequence number, 1 to 20, is what tells them apart.
    e.InfEvento.nSeqEvento = i;
    e.InfEvento.dhEvento = platform::sys::EncodeDateTime(2024, 5, 10, 14, 30, 0);
    e.InfEvento.detEvento.xCorrecao = "Endereco do destinatario corrigido";
    e.InfEvento.detEvento.setxCondUso("");
  }
  for (auto _ : state) {
    w.GerarXml();
    benchmark::DoNotOptimize(w.XmlEnvio.size());
  }
}
BENCHMARK(EnvEvento20)->Unit(benchmark::kMicrosecond);


void Distribuicao50(benchmark::State& state) {
  const std::string res = "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + kChave +
                          "</chNFe><CNPJ>11222333000181</CNPJ><xNome>EMPRESA</xNome><IE>1</IE>"
                          "<dhEmi>2024-05-10T14:30:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.00</vNF>"
                          "<cSitNFe>1</cSitNFe></resNFe>";
  // Compressed once, outside the timed loop, and reused for the 50 entries, which differ only in
  // their NSU, 1000 to 1049.
  const std::string zip = platform::cert::base64Encode(fiscal::dfe::CompactarGzip(res));
  std::string lote;
  for (int i = 0; i < 50; ++i)
    lote += "<docZip NSU=\"" + std::to_string(1000 + i) + "\" schema=\"resNFe_v1.01.xsd\">" + zip + "</docZip>";
  const std::string xml = "<retDistDFeInt versao=\"1.01\"><tpAmb>1</tpAmb><cStat>138</cStat><loteDistDFeInt>" +
                          lote + "</loteDistDFeInt></retDistDFeInt>";
  for (auto _ : state) {
    // A new reader per pass starts without the documents of the previous one; creating it and
    // assigning the text are timed as well.
    fiscal::dfe::TRetDistDFeInt r(nullptr, "NFe");
    r.XmlRetorno = xml;
    benchmark::DoNotOptimize(r.LerXml());
  }
  // Counts 50 documents per pass, so the reported rate is in documents and not in whole answers.
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(Distribuicao50)->Unit(benchmark::kMicrosecond);

}  // namespace

MV_BENCHMARK_MAIN()
