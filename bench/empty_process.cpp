// An empty C++ program, linked as the two programs are: the cost of
// starting and ending a process, against which whole runs are measured.
int main() { return 0; }
