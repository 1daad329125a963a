// Writes a CNAB 400 remittance for two titles and prints them as a PDF:
//   boleto_remessa_example <output folder> <template file>
#include <iostream>

#include <platform/sys/datetime.h>

#include "boleto/boleto.h"
#include "boleto/print/boletofcfr.h"

int main(int argc, char** argv) {
    using namespace boleto;
    using platform::sys::EncodeDate;
    // argv[1] and argv[2] are both read below, so argc must be at least 3. Exit code 2 marks a
    // wrong call, 1 a failure during the run.
    if (argc < 3) {
        std::cerr << "uso: " << argv[0] << " <pasta de saída> <modelo .rpt>\n";
        return 2;
    }
    try {
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(cobBancoRendimento);
        TOrviCedente& c = b.Cedente();
        c.Nome = "Padaria Estrela Ltda";
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        c.SetConta("98765");
        c.ContaDigito = "4";
        c.CodigoCedente = "4567";
        // The passes give documents NF-1001 and NF-1002, values 150 and 300, and due dates 15
        // January and 15 February 2027. The counter doubles as the month, so it must stay within 1
        // to 12.
        for (int i = 1; i <= 2; ++i) {
            // A reference, so the settings below land on the title held in b's list.
            TOrviTitulo& t = b.CriarTituloNaLista();
            t.NumeroDocumento = "NF-100" + std::to_string(i);
            t.SetCarteira("9");
            t.SetNossoNumero(std::to_string(1000 + i));
            t.SetValorDocumento(Currency(150 * i));
            t.SetVencimento(EncodeDate(2027, i, 15));
            t.DataDocumento = EncodeDate(2026, 12, 1);
            t.Sacado().NomeSacado = "Maria da Conceição";
        }
        b.DirArqRemessa = argv[1];
        std::cout << b.GerarRemessa(1) << "\n";
        TOrviBoletoFCFR fc;
        // fc gets the address of b, which is declared first and so outlives it.
        fc.SetOrviBoleto(&b);
        fc.FastReportFile = argv[2];
        fc.SetNomeArquivo(std::string(argv[1]) + "/boletos");
        std::cout << fc.GerarPDF() << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
