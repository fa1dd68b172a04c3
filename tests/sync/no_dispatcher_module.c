/* A loadable module without the background entry point, for the runner's tests. */
int zarvel_test_unrelated_symbol(void) {
    return 42;
}
