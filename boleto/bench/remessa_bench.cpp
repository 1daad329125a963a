// Writing a 10,000-title CNAB 400 and CNAB 240 remittance through Bradesco's
// and Banco do Brasil's layouts.
//   boleto_bench --benchmark_filter=Remessa
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include <platform/sys/datetime.h>

#include "boleto/boleto.h"

namespace {

using namespace boleto;

constexpr int kTitulos = 10000;

void Preparar(TOrviBoleto& b, TOrviTipoCobranca tipo, const char* carteira) {
    b.Banco().SetTipoCobranca(tipo);
    TOrviCedente& c = b.Cedente();
    c.Nome = "Padaria Estrela Ltda";
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF("11.222.333/0001-81");
    c.SetAgencia("1234");
    c.AgenciaDigito = "5";
    c.SetConta("0012345");
    c.ContaDigito = "6";
    c.Convenio = "1234567";
    c.CodigoCedente = "4567";
    b.DataArquivo = platform::sys::EncodeDate(2026, 12, 19);
    for (int i = 0; i < kTitulos; ++i) {
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.NumeroDocumento = "NF-" + std::to_string(i + 1);
        t.SeuNumero = t.NumeroDocumento;
        t.SetNossoNumero(std::to_string(i + 1));
        t.SetValorDocumento(Currency::FromString("150,25"));
        t.SetVencimento(platform::sys::EncodeDate(2027, 1, 15));
        t.DataDocumento = platform::sys::EncodeDate(2026, 12, 1);
        t.EspecieDoc = "DM";
        TOrviSacado& s = t.Sacado();
        s.Pessoa = pFisica;
        s.NomeSacado = "Maria da Conceicao";
        s.CNPJCPF = "529.982.247-25";
        s.Logradouro = "Rua das Flores";
        s.Numero = "10";
        s.Bairro = "Centro";
        s.Cidade = "Natal";
        s.UF = "RN";
        s.CEP = "59000-000";
    }
}

void Remessa(benchmark::State& state, TOrviTipoCobranca tipo, const char* carteira, TOrviLayoutRemessa layout) {
    TOrviBoleto b;
    Preparar(b, tipo, carteira);
    b.LayoutRemessa = layout;
    for (auto _ : state) {
        std::ostringstream out;
        b.GerarRemessaStream(1, out);
        benchmark::DoNotOptimize(out.str().size());
    }
}

void BM_Remessa400_Bradesco(benchmark::State& s) { Remessa(s, cobBradesco, "09", c400); }
void BM_Remessa240_Bradesco(benchmark::State& s) { Remessa(s, cobBradesco, "09", c240); }
void BM_Remessa400_BancoBrasil(benchmark::State& s) { Remessa(s, cobBancoDoBrasil, "17", c400); }
void BM_Remessa240_BancoBrasil(benchmark::State& s) { Remessa(s, cobBancoDoBrasil, "17", c240); }

BENCHMARK(BM_Remessa400_Bradesco)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remessa240_Bradesco)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remessa400_BancoBrasil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Remessa240_BancoBrasil)->Unit(benchmark::kMillisecond);

}  // namespace
