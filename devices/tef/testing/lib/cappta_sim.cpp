// A Cappta library of our own: the nine functions under their names. No
// operation of the system calls them; they only have to be there.
extern "C" {
int AutenticarPdv() { return 0; }
int CancelarPagamento() { return 0; }
int ConfirmarPagamentos() { return 0; }
int DesfazerPagamentos() { return 0; }
int EnviarParametro() { return 0; }
int IniciarMultiCartoes() { return 0; }
int PagamentoDebito() { return 0; }
int ReimprimirCupom() { return 0; }
int ReimprimirUltimoCupom() { return 0; }
}
